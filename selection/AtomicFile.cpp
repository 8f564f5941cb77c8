/*
 * Builds the new content in a temporary file and gives it the target's name only as the last step.
 * Each step runs only if those before it succeeded, and the first error is the one reported.
 */
#include "selection/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

namespace {

mode_t ModeOfNewFile(const std::string& path, bool privateFile) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    if (privateFile)
        return 0600;
    // umask can only be read by setting it, so it is put back at once; a mask of 022 gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than offered; the rest goes in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool privateFile,
                         std::string& reason) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The same folder means the same file system, which rename needs.
    std::string pattern = (folder.empty() ? std::string(".") : folder.string()) + "/.zvukomat-XXXXXX";
    mode_t mode = ModeOfNewFile(path, privateFile);

    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // mkstemp creates the file as 0600, so the mode is set here; fsync comes before the rename so
    // the new name does not reach the disk ahead of its content.
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Kept now, because close and unlink may overwrite errno.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(pattern.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(pattern.c_str());
        reason = std::strerror(error);
    }
    return ok;
}

} // namespace zv
