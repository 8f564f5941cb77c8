#pragma once
// A small tmpfs mounted in a folder for one test, so that a disk that is full or read-only can be
// met for real, also by root (who ignores permission bits). Only root may mount: for anyone else,
// or where the mount is refused (a container without the right), Mounted() is false and the test
// skips. The destructor always unmounts, lazily when something still holds the file system.

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zv::test {

class SmallTmpfs {
public:
    // Mounts a tmpfs of that many bytes (rounded up to pages by the kernel) at `folder`, which is
    // made when it is missing.
    SmallTmpfs(const std::string& folder, std::size_t bytes) : path_(folder) {
        if (::geteuid() != 0) {
            why_ = "only root can mount a tmpfs";
            return;
        }
        ::mkdir(path_.c_str(), 0755);
        options_ = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("zvukomat-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options_.c_str()) != 0) {
            why_ = std::string("mount of a tmpfs refused: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs() {
        if (mounted_ && ::umount2(path_.c_str(), 0) != 0)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    // Why the tmpfs is not there, for the skip message.
    const std::string& Why() const { return why_; }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Makes the file system read-only, or writable again. False when the remount is refused.
    bool SetReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return ::mount("zvukomat-test", path_.c_str(), "tmpfs", flags, options_.c_str()) == 0;
    }

    // Writes a file of that name until the file system has no room left; true when it is full
    // (the last write failed with ENOSPC).
    bool Fill(const std::string& name) const {
        int fd = ::open(File(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        std::vector<char> block(4096, 'f');
        bool full = false;
        for (;;) {
            ssize_t n = ::write(fd, block.data(), block.size());
            if (n > 0)
                continue;
            full = n < 0 && errno == ENOSPC;
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        ::close(fd);
        return full;
    }

private:
    std::string path_;
    std::string options_;
    std::string why_;
    bool mounted_ = false;
};

} // namespace zv::test
#endif
