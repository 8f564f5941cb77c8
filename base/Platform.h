#pragma once
// What the core asks of the operating system, in one small set of functions with one
// implementation per system (PlatformPosix.cpp, PlatformWindows.cpp). Paths are UTF-8 text
// everywhere in the program; only these functions turn them into what the system takes (on
// Windows wide text for its wide-character calls).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The path as std::filesystem and the file streams take it, and back to UTF-8.
std::filesystem::path NativePath(const std::string& path);
std::string Utf8Path(const std::filesystem::path& path);

// The program's arguments after its name, as UTF-8 text. On Windows they are taken from the
// system's wide command line, so that names in any letters come through whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes the standard output and error streams pass bytes as they are (no LF turned into CR LF).
// The programs call it once at their start; the core itself never changes the streams.
void UseBinaryStandardStreams();

// Opens the file with std::fopen's mode ("rb", "wb"); nullptr when it cannot be opened.
std::FILE* OpenFile(const std::string& path, const char* mode);
// Moves the file's position to the byte offset, beyond 2 GiB too; false when it cannot.
bool SeekFile(std::FILE* file, std::uint64_t offset);

// What the system tells of a file, following symbolic links.
struct FileFacts {
    bool regular = false;     // a regular file (not a folder, FIFO, device or socket)
    std::uint64_t device = 0; // device and file number name the file itself, whatever its path
    std::uint64_t fileId = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // last change of the content, nanoseconds since 1970
    std::int64_t changedNs = 0;  // last change of the content or the file's facts
};
// False when the path names nothing or cannot be looked at.
bool ReadFileFacts(const std::string& path, FileFacts& facts);

// The names of the entries of a folder ("." and ".." left out), in the order the system gives
// them; false when the folder cannot be opened or read to its end.
bool ListFolder(const std::string& folder, std::vector<std::string>& names);

// A file opened for reading only, closed with the object.
class InputFile {
public:
    InputFile() = default;
    ~InputFile() { Close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens the file; false when it cannot be opened. With regularOnly set, only a regular file
    // is opened, as the opened file itself shows: a FIFO is not waited on and a device or socket
    // is never read.
    bool Open(const std::string& path, bool regularOnly = false);
    bool IsOpen() const { return handle_ != kClosed; }
    void Close();

    // Reads up to `size` bytes at the current position, or at `offset` (after which the current
    // position is unknown: a reader uses one way or the other). The number of bytes read, 0 at the
    // end of the file, -1 on a read error.
    std::int64_t Read(char* bytes, std::size_t size);
    std::int64_t ReadAt(char* bytes, std::size_t size, std::uint64_t offset);
    // The file's size; false when the system cannot tell it.
    bool Size(std::uint64_t& size) const;

private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t handle_ = kClosed; // a descriptor, or a Windows handle
};

// Fills the bytes from the system's source of random bytes; false when it gives none.
bool SystemRandomBytes(unsigned char* bytes, std::size_t size);

// The full path of the running program's executable file; empty when the system does not tell it.
std::string ExecutablePath();

// The user's folder for program settings (e.g. ~/.config); empty when the system names none.
std::string UserConfigFolder();

} // namespace zv
