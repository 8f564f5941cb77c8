#pragma once

#include <cstddef>

namespace zv {

// Asks the system to back the whole large pages (2 MB) that lie within the given memory with large
// pages when they are first used: filling them then takes one page fault per 2 MB instead of one
// per 4 KiB. Only advice; where it is not taken, or off Linux, nothing changes but the speed.
void AdviseLargePages(const void* data, std::size_t bytes);

// Keeps memory that the program frees for its next allocations instead of handing it back to the
// system at once. The index's columns and the orderings' working arrays are megabytes each, and
// every build and every ordering frees such blocks and asks for new ones; memory handed back and
// asked for again costs a page fault for every 4 KiB of it. Blocks of more than 64 MB still come
// straight from the system and go back to it, and so does free memory of more than 128 MB at the
// top of the heap.
//
// The first 48 MB of the heap, where those blocks lie, are asked for in large pages (2 MB) where
// the system offers them: a page fault then brings 2 MB instead of 4 KiB, and handing the memory
// back at the end takes one step per 2 MB. Memory is only taken where it is first used, 2 MB at a
// time. Called once, at the start of a program, before any thread starts.
void KeepFreedMemoryForReuse();

} // namespace zv
