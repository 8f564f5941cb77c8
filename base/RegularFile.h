#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace zv {

// Opens the file for reading only when it is a regular file, as the opened file itself shows: a
// FIFO is not waited on and a device or socket is never read. The descriptor blocks on reads as
// usual and is closed on exec; -1 when the path names no regular file or cannot be opened.
int OpenRegularFile(const std::string& path);

// Reads the whole regular file at the path; false when it is no regular file, cannot be read to
// its end, or holds more than maxBytes.
bool ReadRegularFile(const std::string& path, std::string& bytes,
                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace zv
