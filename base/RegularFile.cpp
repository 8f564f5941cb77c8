#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

int OpenRegularFile(const std::string& path) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer before the check could be made.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    std::string read;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) <= maxBytes)
        read.reserve(static_cast<std::size_t>(st.st_size));
    constexpr std::size_t kPiece = 64 * 1024;
    bool ok = true;
    for (;;) {
        // One byte more than allowed is asked for, so that a file that grew past the limit is told.
        const std::size_t left = maxBytes - std::min(maxBytes, read.size());
        const std::size_t room = left >= kPiece ? kPiece : left + 1;
        std::size_t at = read.size();
        read.resize(at + room);
        ssize_t n = ::read(fd, read.data() + at, room);
        if (n < 0 && errno == EINTR) {
            read.resize(at);
            continue;
        }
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
    ::close(fd);
    if (ok)
        bytes = std::move(read);
    return ok;
}

} // namespace zv
