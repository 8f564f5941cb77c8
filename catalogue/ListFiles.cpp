/*
 * Turns a folder into a numbered set of list files and reads single columns or the total size back
 * out of it. FindListFiles lists the folder, drops names without the suffix, sorts the rest and
 * probes each one before adding it with its stamp. The sort has to come before the adding, because
 * a file's number is its place in the order of Add calls.
 */
#include "catalogue/ListFiles.h"

#include "base/Platform.h"
#include "base/RunTime.h"

#include <algorithm>
#include <cstdio>

namespace zv {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool EndsWithLst(const std::string& name) {
    // The length test comes first, since size() - 4 would wrap around for a shorter name.
    return name.size() >= 4 && EqualNoCase(std::string_view(name).substr(name.size() - 4), ".lst");
}

// A list file must be a regular file that we can open and read.
bool CanReadAsFile(const std::string& path) {
    FileFacts facts;
    if (!ReadFileFacts(path, facts) || !facts.regular)
        return false;
    std::FILE* f = OpenFile(path, "rb");
    if (f == nullptr)
        return false;
    char probe;
    std::fread(&probe, 1, 1, f);
    // An empty file passes: reading no byte at its end sets no error, only a failed read does.
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// One field of every file, by file number.
template <class Field> std::vector<Field> Column(const std::vector<ListFile>& files, Field ListFile::*field) {
    std::vector<Field> column;
    column.reserve(files.size());
    for (const ListFile& file : files)
        column.push_back(file.*field);
    return column;
}

} // namespace

void ListFiles::Add(std::string path, std::string displayName, const Stamp& stamp) {
    files_.push_back({std::move(path), std::move(displayName), stamp});
}

std::vector<std::string> ListFiles::Paths() const {
    return Column(files_, &ListFile::path);
}

std::vector<std::string> ListFiles::DisplayNames() const {
    return Column(files_, &ListFile::displayName);
}

std::uint64_t ListFiles::Bytes() const {
    std::uint64_t bytes = 0;
    // Sums the stored stamps without touching the disk, so a file added with a default stamp
    // counts as 0.
    for (const ListFile& file : files_)
        bytes += file.stamp.size;
    return bytes;
}

std::vector<ListFiles::Stamp> ListFiles::Stamps() const {
    return Column(files_, &ListFile::stamp);
}

std::string FolderPrefix(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == kSeparator))
        return folder;
    return folder + kSeparator;
}

bool ReadStamp(const std::string& path, ListFiles::Stamp& stamp) {
    FileFacts facts;
    // On failure the caller's stamp is left as it was.
    if (!ReadFileFacts(path, facts) || !facts.regular)
        return false;
    stamp.device = facts.device;
    stamp.inode = facts.fileId;
    stamp.size = facts.size;
    stamp.modifiedNs = facts.modifiedNs;
    stamp.changedNs = facts.changedNs;
    return true;
}

Discovery FindListFiles(const std::string& folder) {
    Discovery found;
    std::vector<std::string> names;
    found.folderUnreadable = !ListFolder(folder, names);
    // A partly listed folder goes on with the names it gave, and the flag stays set.
    if (found.folderUnreadable && names.empty())
        return found;
    std::erase_if(names, [](const std::string& name) { return !EndsWithLst(name); });
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = CompareNoCase(a, b);
        // The byte order settles names such as "a.lst" and "A.lst", which would otherwise tie and
        // have no fixed order under std::sort.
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
        // The suffix test guarantees four characters to cut: "Rock.LST" is shown as "Rock".
        found.files.Add(std::move(path), name.substr(0, name.size() - 4), stamp);
    }
    return found;
}

} // namespace zv
