#include "base/AtomicFile.h"
#include "base/TemporaryName.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

namespace {

// How many symbolic links a path may pass through, as the system allows.
constexpr int kMaxLinks = 40;
// Where a save goes: the folder and name of the file replaced, and what stands there now.
struct Target {
    std::string folder;
    std::string name;
    bool exists = false;
    mode_t mode = 0;
};

// Follows the symbolic links of the path to the file it finally names, which may not exist yet.
// 0, or the error that keeps the save from taking place.
int FindTarget(std::string path, Target& target) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        const bool exists = ::lstat(path.c_str(), &st) == 0;
        if (!exists && errno != ENOENT)
            return errno;
        if (exists && S_ISLNK(st.st_mode)) {
            std::error_code ec;
            std::filesystem::path link = std::filesystem::read_symlink(path, ec);
            if (ec)
                return ec.value();
            if (link.is_relative())
                link = std::filesystem::path(path).parent_path() / link;
            path = link.string();
            continue;
        }
        if (exists && !S_ISREG(st.st_mode))
            return kNotARegularFile;
        std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) {
            target.folder.assign(1, '.');
            target.name = path;
        } else {
            target.folder = slash == 0 ? std::string("/") : path.substr(0, slash);
            target.name = path.substr(slash + 1);
        }
        target.exists = exists;
        target.mode = st.st_mode & 07777;
        return 0;
    }
    return ELOOP;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary files that earlier saves of this target left behind (a crash, where the
// system offers no file without a name). A save that is still writing its file holds a lock on
// it, so only the files nobody holds are removed.
void RemoveLeftovers(int folder, const std::string& name) {
    const std::string prefix = TemporaryPrefix(name);
    int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    while (dirent* entry = ::readdir(dir)) {
        if (!IsLeftoverOf(entry->d_name, prefix))
            continue;
        int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new temporary file named after the target, locked for as long as it is open; its name goes to
// `temporary`. -1 with errno set when none can be made.
int CreateNamedTemporary(int folder, const std::string& name, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryPrefix(name) + RandomLetters();
        int fd =
            ::openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Another save of the target may have taken it for a leftover before the lock: then it has
        // no name any more, and another file is made.
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::fstatat(folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives the complete file without a name a temporary name in the folder. 0 or the error.
int NameUnnamedFile(int fd, int folder, const std::string& name, std::string& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryPrefix(name) + RandomLetters();
        if (::linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno == EEXIST)
            continue;
        // Without /proc the file itself can be named, which the system allows to some only.
        if (::linkat(fd, "", folder, temporary.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

mode_t ModeOf(const Target& target, bool privateFile) {
    if (privateFile)
        return 0600;
    if (target.exists)
        return target.mode;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the new content into the folder and renames it over the target. 0 or the error.
int ReplaceTarget(int folder, const Target& target, std::string_view bytes, bool privateFile,
                  TemporaryFile temporaryFile) {
    RemoveLeftovers(folder, target.name);
    std::string temporary;
    int fd = -1;
    bool unnamed = false;
    if (temporaryFile == TemporaryFile::kUnnamedWhereOffered) {
        fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        unnamed = fd >= 0;
    }
    if (fd < 0)
        fd = CreateNamedTemporary(folder, target.name, temporary);
    if (fd < 0)
        return errno;
    // The file stays locked until it is closed, so that another save of the target never takes
    // it for a leftover while it has a name (a named one is locked already).
    if (unnamed)
        ::flock(fd, LOCK_EX | LOCK_NB);
    int error = 0;
    if (!WriteAll(fd, bytes) || ::fchmod(fd, ModeOf(target, privateFile)) != 0 || ::fsync(fd) != 0)
        error = errno;
    if (error == 0 && unnamed)
        error = NameUnnamedFile(fd, folder, target.name, temporary);
    if (error == 0 && ::renameat(folder, temporary.c_str(), folder, target.name.c_str()) != 0)
        error = errno;
    if (error != 0 && !temporary.empty())
        ::unlinkat(folder, temporary.c_str(), 0);
    if (error == 0)
        ::fsync(folder); // the new name on the disk too; a folder that cannot be synced loses nothing
    // The content is on the disk already, so closing can lose nothing; the lock goes with it.
    ::close(fd);
    return error;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool privateFile, int& error,
                         TemporaryFile temporary) {
    Target target;
    error = FindTarget(path, target);
    if (error != 0)
        return false;
    int folder = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        error = errno;
        return false;
    }
    error = ReplaceTarget(folder, target, bytes, privateFile, temporary);
    ::close(folder);
    return error == 0;
}

} // namespace zv
