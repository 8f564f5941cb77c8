/*
 * Reads a file through InputFile piece by piece into a local text, which replaces the caller's
 * only once the end was reached within the limit.
 */
#include "base/RegularFile.h"

#include "base/Platform.h"

#include <algorithm>

namespace zv {

bool ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    InputFile file;
    if (!file.Open(path, true))
        return false;
    std::string read;
    std::uint64_t size = 0;
    // The size only saves reallocations; the reads decide where the file ends.
    if (file.Size(size) && size <= maxBytes)
        read.reserve(static_cast<std::size_t>(size));
    constexpr std::size_t kPiece = 64 * 1024;
    bool ok = true;
    for (;;) {
        // One byte more than allowed is asked for, so that a file that grew past the limit is told.
        const std::size_t left = maxBytes - std::min(maxBytes, read.size());
        // Never 0, so a read of 0 bytes can only mean the end. With maxBytes 10, 11 bytes are
        // asked for, and a twelve-byte file is refused.
        const std::size_t room = left >= kPiece ? kPiece : left + 1;
        std::size_t at = read.size();
        read.resize(at + room);
        const std::int64_t n = file.Read(read.data() + at, room);
        if (n < 0) {
            ok = false;
            break;
        }
        read.resize(at + static_cast<std::size_t>(n));
        if (read.size() > maxBytes) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
    }
    if (ok)
        bytes = std::move(read);
    return ok;
}

} // namespace zv
