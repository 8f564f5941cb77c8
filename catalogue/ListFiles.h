#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// What a file looked like when the index was built, so that a later read can tell that the byte
// offsets no longer fit it. Size and modification time alone miss a file rewritten with both kept
// (a copy that keeps the times, an editor that sets them back): which file it is and when its
// entry last changed tell that apart, since no one can set the change time.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// One list file found in the program folder.
struct ListFile {
    std::string path;        // folder + name, as opened
    std::string displayName; // name without its last four characters
    FileStamp stamp;         // as it was when indexed
};

// The list files found in the program folder. The number of a list file is its position here;
// index entries and search results carry it as their file number.
class ListFiles {
public:
    using Stamp = FileStamp;

    std::size_t Count() const { return files_.size(); }
    const ListFile& operator[](std::size_t f) const { return files_[f]; }
    ListFile& operator[](std::size_t f) { return files_[f]; }
    std::vector<ListFile>::const_iterator begin() const { return files_.begin(); }
    std::vector<ListFile>::const_iterator end() const { return files_.end(); }

    void Add(std::string path, std::string displayName, const Stamp& stamp = Stamp());
    void Clear() { files_.clear(); }

    // One field of every file, by file number.
    std::vector<std::string> Paths() const;
    std::vector<std::string> DisplayNames() const;
    std::vector<Stamp> Stamps() const;
    // The size of all files, as their stamps tell it.
    std::uint64_t Bytes() const;

private:
    std::vector<ListFile> files_;
};

// Result of looking for list files in a folder.
struct Discovery {
    ListFiles files;                     // readable list files, in name order
    std::vector<std::string> unreadable; // paths of *.lst entries that cannot be opened as files
    bool folderUnreadable = false;       // the folder itself could not be listed (fully)
};

// Finds the regular files of the folder whose names end in ".lst" in any letter case, in name
// order compared without regard to letter case (names equal that way in byte order). Entries
// that cannot be opened and read as files are reported apart and not taken. A folder that cannot
// be listed (missing, no folder, no permission, a read error) is reported as unreadable; what
// was listed before a read error is kept.
Discovery FindListFiles(const std::string& folder);

// The folder with exactly one trailing separator added unless it already ends with one.
std::string FolderPrefix(const std::string& folder);

// The present identity, size and times of a file; false when it is no longer a regular file.
bool ReadStamp(const std::string& path, ListFiles::Stamp& stamp);

} // namespace zv
