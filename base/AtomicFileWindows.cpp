#include "base/AtomicFile.h"
#include "base/PlatformWindows.h"
#include "base/TemporaryName.h"

#include <cerrno>

namespace zv {

namespace {

// The error numbers of the program's failure reasons for the system's error codes; the rest are
// told as a write error.
int ErrorNumber(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    default:
        return EIO;
    }
}

int LastError() {
    return ErrorNumber(::GetLastError());
}

// Windows tells a path through a file as a missing folder: the nearest part of the path that
// exists tells the two apart.
int MissingFolderError(std::wstring path) {
    for (;;) {
        const std::size_t separator = path.find_last_of(L"\\/");
        if (separator == std::wstring::npos || separator == 0)
            return ENOENT;
        path.resize(separator);
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ENOENT : ENOTDIR;
    }
}

// Where a save goes: the folder and name of the file replaced, and what stands there now.
struct Target {
    std::wstring folder; // ends with its separator
    std::wstring name;
    bool exists = false;
    DWORD attributes = 0;
};

// The path the system names for the open file: the file a symbolic link finally names.
bool FinalPath(HANDLE file, std::wstring& path) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (size == 0)
            return false;
        if (size < buffer.size()) {
            buffer.resize(size);
            path = std::move(buffer);
            return true;
        }
        buffer.resize(size);
    }
}

// Follows the links of the path to the file it finally names, which may not exist yet. 0, or the
// error that keeps the save from taking place.
int FindTarget(const std::string& utf8Path, Target& target) {
    std::wstring path = WideText(utf8Path);
    HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_PATH_NOT_FOUND)
            return MissingFolderError(path);
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            return LastError();
    } else {
        BY_HANDLE_FILE_INFORMATION info{};
        const bool known = ::GetFileInformationByHandle(file, &info) != 0;
        const bool regular = known && ::GetFileType(file) == FILE_TYPE_DISK &&
                             (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        std::wstring finalPath;
        const bool named = regular && FinalPath(file, finalPath);
        const int error = known ? 0 : LastError();
        ::CloseHandle(file);
        if (error != 0)
            return error;
        if (!regular)
            return kNotARegularFile;
        if (named)
            path = std::move(finalPath);
        target.exists = true;
        target.attributes = info.dwFileAttributes;
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        // A name alone, or one after a drive ("D:name"), is in the current folder of that drive.
        const std::size_t drive = path.size() >= 2 && path[1] == L':' ? 2 : 0;
        target.folder = path.substr(0, drive);
        target.name = path.substr(drive);
    } else {
        target.folder = path.substr(0, separator + 1);
        target.name = path.substr(separator + 1);
    }
    return 0;
}

// Removes the temporary files that earlier saves of this target left behind (after a crash). A
// save that is still writing its file keeps it open without leave to delete it, so such a file
// stays.
void RemoveLeftovers(const Target& target, const std::string& prefix) {
    const std::wstring pattern = target.folder + WideText(prefix) + L"*";
    WIN32_FIND_DATAW entry{};
    HANDLE find =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
            IsLeftoverOf(Utf8Text(entry.cFileName), prefix))
            ::DeleteFileW((target.folder + entry.cFileName).c_str());
    } while (::FindNextFileW(find, &entry) != 0);
    ::FindClose(find);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        constexpr std::size_t kPiece = std::size_t{1} << 30;
        const DWORD size = static_cast<DWORD>(bytes.size() < kPiece ? bytes.size() : kPiece);
        DWORD written = 0;
        if (::WriteFile(file, bytes.data(), size, &written, nullptr) == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool, int& error, TemporaryFile) {
    // Windows has no file without a name that could be given one later: the temporary file is
    // always named, and nobody else may open it while it is written.
    Target target;
    error = FindTarget(path, target);
    if (error != 0)
        return false;
    const std::string prefix = TemporaryPrefix(Utf8Text(target.name));
    RemoveLeftovers(target, prefix);
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target.folder + WideText(prefix + RandomLetters());
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            error = LastError();
            return false;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = EEXIST;
        return false;
    }
    if (!WriteAll(file, bytes) || ::FlushFileBuffers(file) == 0)
        error = LastError();
    ::CloseHandle(file);
    // A file that existed keeps its attributes (hidden, not indexed); one that is read-only is not
    // replaced, as the system refuses to.
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_ARCHIVE;
    if (error == 0 && target.exists && (target.attributes & kKept) != 0)
        ::SetFileAttributesW(temporary.c_str(), target.attributes & kKept);
    const std::wstring targetPath = target.folder + target.name;
    if (error == 0 && ::MoveFileExW(temporary.c_str(), targetPath.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        error = LastError();
    if (error != 0)
        ::DeleteFileW(temporary.c_str());
    return error == 0;
}

} // namespace zv
