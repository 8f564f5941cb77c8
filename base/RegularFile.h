#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace zv {

// Reads the whole regular file at the path; false when it is no regular file, cannot be read to
// its end, or holds more than maxBytes. Whether it is a regular file the opened file itself shows:
// a FIFO is not waited on and a device or socket is never read.
bool ReadRegularFile(const std::string& path, std::string& bytes,
                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace zv
