/*
 * Carries out file access, folder listing, text conversion, random bytes and start-up queries
 * through Windows calls. Paths and names are UTF-8 outside and wide text towards the system, so
 * nearly every function passes through WideText on the way in or Utf8Text on the way out.
 * OpenShared opens the handles both for ReadFileFacts, which closes its own at once, and for
 * InputFile, which keeps its handle in handle_ until Close. Failures come back as false, -1, a
 * null pointer or an empty result, not as exceptions of their own.
 */
#include "base/PlatformWindows.h"

#include "base/Platform.h"

#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace zv {

namespace {

// Opens what stands at the path with the given access and flags; others may read, write, rename
// or replace it meanwhile, as on other systems.
HANDLE OpenShared(const std::string& path, DWORD access, DWORD flags) {
    // OPEN_EXISTING never creates a file. Failure gives INVALID_HANDLE_VALUE, not null, and the
    // caller must close the handle.
    return ::CreateFileW(WideText(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         flags, nullptr);
}

} // namespace

std::wstring WideText(std::string_view utf8) {
    // The system call treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    // The first call only measures, the second fills. The length is passed explicitly, so the view
    // needs no terminating zero and none is counted in the size.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8Text(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                              nullptr, nullptr);
    return utf8;
}

std::int64_t UnixNanoseconds(std::int64_t fileTime) {
    // 100-nanosecond steps since 1601 to nanoseconds since 1970.
    constexpr std::int64_t kFrom1601To1970 = 116444736000000000;
    // One second after the start of 1970 is 116444736010000000: the difference of 10000000 steps
    // times 100 gives 1000000000 ns.
    return (fileTime - kFrom1601To1970) * 100;
}

std::filesystem::path NativePath(const std::string& path) {
    return std::filesystem::path(WideText(path));
}

std::string Utf8Path(const std::filesystem::path& path) {
    return Utf8Text(path.native());
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    // The system's wide command line keeps characters that argv, in the ANSI code page, may lose;
    // argv serves only when splitting fails. Both loops start at 1 to leave out the program's
    // name.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide == nullptr) {
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        return arguments;
    }
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8Text(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void UseBinaryStandardStreams() {
    // In text mode the C library would write each LF as CR LF and take Ctrl-Z in the input as its
    // end.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return ::_wfopen(WideText(path).c_str(), WideText(mode).c_str());
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
    return ::_fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

bool ReadFileFacts(const std::string& path, FileFacts& facts) {
    // Opened for its facts only: folders too, and files that others have open for writing.
    HANDLE file = OpenShared(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    // The second query is needed for ChangeTime, which the first structure lacks. On failure
    // `facts` stays untouched.
    const bool ok = ::GetFileInformationByHandle(file, &info) != 0 &&
                    ::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) != 0;
    const DWORD type = ::GetFileType(file);
    ::CloseHandle(file);
    if (!ok)
        return false;
    facts.regular = type == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    facts.device = info.dwVolumeSerialNumber;
    // The high half is widened before the shift, which would otherwise exceed its 32 bits: high 1
    // and low 5 give 4294967301.
    facts.fileId = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    facts.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    facts.modifiedNs = UnixNanoseconds(basic.LastWriteTime.QuadPart);
    facts.changedNs = UnixNanoseconds(basic.ChangeTime.QuadPart);
    return true;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
    std::wstring pattern = WideText(folder);
    // "C:\lists" becomes "C:\lists\*", while "C:\" gets only the star. An empty folder text gives
    // "*", the current folder.
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    HANDLE find =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND; // a drive's empty root folder
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(Utf8Text(name));
    } while (::FindNextFileW(find, &entry) != 0);
    // The loop also ends on an error, so the reason is read before FindClose can overwrite it.
    // After a failure the names found so far remain in `names`.
    const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(find);
    return complete;
}

bool InputFile::Open(const std::string& path, bool regularOnly) {
    // Releases the handle of an earlier Open; if this one fails, the object is left closed.
    Close();
    HANDLE file = OpenShared(path, GENERIC_READ, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    // The opened handle is asked, not the path, so the answer holds for the very file that will be
    // read.
    if (regularOnly &&
        (::GetFileType(file) != FILE_TYPE_DISK || ::GetFileInformationByHandle(file, &info) == 0 ||
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
        ::CloseHandle(file);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return true;
}

void InputFile::Close() {
    if (handle_ != kClosed)
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kClosed;
}

namespace {

// ReadFile takes at most 4 GiB less one byte at a time.
DWORD ReadSize(std::size_t size) {
    // A request for 3 GiB reads at most 1 GiB, so callers must go by the returned count.
    constexpr std::size_t kLargest = std::size_t{1} << 30;
    return static_cast<DWORD>(size < kLargest ? size : kLargest);
}

} // namespace

std::int64_t InputFile::Read(char* bytes, std::size_t size) {
    DWORD read = 0;
    if (::ReadFile(reinterpret_cast<HANDLE>(handle_), bytes, ReadSize(size), &read, nullptr) == 0)
        return -1;
    return read;
}

std::int64_t InputFile::ReadAt(char* bytes, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at{};
    // An offset of 2^32 + 5 is split into Offset 5 and OffsetHigh 1. The handle is synchronous, so
    // this read also moves the position from which Read goes on.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    if (::ReadFile(reinterpret_cast<HANDLE>(handle_), bytes, ReadSize(size), &read, &at) == 0)
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return read;
}

bool InputFile::Size(std::uint64_t& size) const {
    LARGE_INTEGER bytes{};
    if (::GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &bytes) == 0)
        return false;
    size = static_cast<std::uint64_t>(bytes.QuadPart);
    return true;
}

bool SystemRandomBytes(unsigned char* bytes, std::size_t size) {
    // The null algorithm handle is allowed only together with this flag.
    return BCRYPT_SUCCESS(
        ::BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

std::string ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size == 0)
            return {};
        // A path that does not fit is cut and the returned size equals the buffer's, so only a
        // smaller size proves it whole. Otherwise the buffer doubles, from 260 to 520 and on.
        if (size < path.size()) {
            path.resize(size);
            return Utf8Text(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string UserConfigFolder() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    return appData != nullptr ? Utf8Text(appData) : std::string();
}

} // namespace zv
