/*
 * Answers the core's requests with direct POSIX and Linux calls, passing path bytes on unchanged.
 * Failure comes back as false, null, -1 or an empty string, and the reason is not passed on. An
 * InputFile owns one descriptor in handle_: Open has to succeed before Read, ReadAt or Size can
 * give anything, and Close or the next Open ends its use.
 */
#include "base/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

std::filesystem::path NativePath(const std::string& path) {
    return std::filesystem::path(path);
}

std::string Utf8Path(const std::filesystem::path& path) {
    return path.string();
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

void UseBinaryStandardStreams() {
    // The streams pass bytes as they are here already.
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
    // fseeko takes an off_t where fseek takes a long, which is too narrow for large offsets on
    // some systems.
    return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool ReadFileFacts(const std::string& path, FileFacts& facts) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // Whole seconds and the rest join in one number: 2 s and 5 ns give 2000000005.
    auto nanoseconds = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    facts.regular = S_ISREG(st.st_mode);
    facts.device = static_cast<std::uint64_t>(st.st_dev);
    facts.fileId = static_cast<std::uint64_t>(st.st_ino);
    facts.size = static_cast<std::uint64_t>(st.st_size);
    facts.modifiedNs = nanoseconds(st.st_mtim);
    facts.changedNs = nanoseconds(st.st_ctim);
    return true;
}

// Names are appended, so what the caller's vector already holds stays, and after a read error it
// also keeps the names found until then.
bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool complete = true;
    for (;;) {
        errno = 0; // the end of the folder and a read error differ only in errno
        dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            complete = errno == 0;
            break;
        }
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return complete;
}

bool InputFile::Open(const std::string& path, bool regularOnly) {
    // The old file is closed first, so a failed Open leaves the object closed rather than on its
    // former file.
    Close();
    // Without O_NONBLOCK the open of a FIFO would wait for a writer before the check could be made.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0)
        return false;
    if (regularOnly) {
        struct stat st {};
        const int flags = ::fcntl(fd, F_GETFL);
        // The check asks the descriptor, not the path, which could name something else by now.
        // O_NONBLOCK was needed for the open alone and is cleared again before any read.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            ::close(fd);
            return false;
        }
    }
    handle_ = fd;
    return true;
}

void InputFile::Close() {
    if (handle_ != kClosed)
        ::close(static_cast<int>(handle_));
    // The reset makes a second Close harmless, as when the destructor follows an explicit one.
    handle_ = kClosed;
}

// A signal that interrupts the call before any byte arrives only repeats it. The count may be
// below size before the end of the file, so only 0 means the end.
std::int64_t InputFile::Read(char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), bytes, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

std::int64_t InputFile::ReadAt(char* bytes, std::size_t size, std::uint64_t offset) {
    for (;;) {
        const ssize_t n = ::pread(static_cast<int>(handle_), bytes, size, static_cast<off_t>(offset));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool InputFile::Size(std::uint64_t& size) const {
    struct stat st {};
    if (::fstat(static_cast<int>(handle_), &st) != 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool SystemRandomBytes(unsigned char* bytes, std::size_t size) {
    // A count short of size is reported as failure too, though some bytes may then have been
    // written.
    return ::getrandom(bytes, size, 0) == static_cast<ssize_t>(size);
}

std::string ExecutablePath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is passed over, since it would depend on the current folder.
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    std::string homeFolder = home != nullptr ? home : "";
    // An empty HOME is treated like an unset one: the user database is asked instead. HOME=/home/u
    // gives /home/u/.config; the folder is not checked or created here.
    if (homeFolder.empty()) {
        const passwd* user = ::getpwuid(::getuid());
        if (user != nullptr && user->pw_dir != nullptr)
            homeFolder = user->pw_dir;
    }
    if (homeFolder.empty())
        return {};
    return homeFolder + "/.config";
}

} // namespace zv
