#pragma once

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

// A file mapped into memory for one pass of reading: the pages of the system's file cache are read
// where they lie, without being copied into a buffer of the program's own. For the index build of
// a big catalogue that copy took about as long as all the rest of the reading.
//
// Reading a mapped file that shrinks meanwhile, or whose disk fails, raises a bus error, which
// would end the program where reading would only stop early. So while a file is mapped on a
// thread, a page of it that cannot be read is replaced with zeros and the file counts as damaged:
// its reader then reads it again the usual way, which copes with either.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile() { Unmap(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the whole file. False where it is not mapped: it cannot be opened, it is empty, the
    // system offers no mapping, or this thread has a file mapped already. The caller then reads it.
    // A file is read and unmapped on the thread that mapped it.
    bool Map(const std::string& path);
    void Unmap();

    // The file's bytes, as many as it had when it was mapped.
    std::string_view Bytes() const { return {data_, size_}; }

    // Gives back the pages before `offset`, which will not be read again: a big file then does not
    // hold all of its pages in the program's memory at once.
    void Release(std::size_t offset);

    // True once a page of the file could not be read; it read as zeros.
    bool Damaged() const { return guard_.damaged != 0; }

    // What the bus-error handler knows of the file mapped on a thread.
    struct Guard {
        const char* begin = nullptr;
        const char* end = nullptr;
        volatile std::sig_atomic_t damaged = 0;
    };

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    Guard guard_;
};

} // namespace zv
