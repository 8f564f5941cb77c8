#include "catalogue/ListFiles.h"

#include "base/RunTime.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

namespace zv {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool EndsWithLst(const std::string& name) {
    return name.size() >= 4 && EqualNoCase(std::string_view(name).substr(name.size() - 4), ".lst");
}

// A list file must be a regular file that we can open and read.
bool CanReadAsFile(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    char probe;
    std::fread(&probe, 1, 1, f);
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

} // namespace

void ListFiles::Clear() {
    path.clear();
    displayName.clear();
    stamp.clear();
}

std::string FolderPrefix(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == kSeparator))
        return folder;
    return folder + kSeparator;
}

bool ReadStamp(const std::string& path, ListFiles::Stamp& stamp) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    auto nanoseconds = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    return true;
}

Discovery FindListFiles(const std::string& folder) {
    Discovery found;
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        found.folderUnreadable = true;
        return found;
    }
    for (;;) {
        errno = 0; // the end of the folder and a read error differ only in errno
        dirent* entry = readdir(dir);
        if (entry == nullptr) {
            found.folderUnreadable = errno != 0;
            break;
        }
        std::string name = entry->d_name;
        if (EndsWithLst(name))
            names.push_back(std::move(name));
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : CompareBytes(a, b) < 0;
    });
    const std::string prefix = FolderPrefix(folder);
    for (const std::string& name : names) {
        std::string path = prefix + name;
        ListFiles::Stamp stamp;
        if (!CanReadAsFile(path) || !ReadStamp(path, stamp)) {
            found.unreadable.push_back(std::move(path));
            continue;
        }
        found.files.path.push_back(std::move(path));
        found.files.displayName.push_back(name.substr(0, name.size() - 4));
        found.files.stamp.push_back(stamp);
    }
    return found;
}

} // namespace zv
