#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// The list files found in the program folder, held column-wise. The number of a list file is its
// position here; index entries and search results carry it as their file number.
struct ListFiles {
    std::vector<std::string> path;        // folder + name, as opened
    std::vector<std::string> displayName; // name without its last four characters

    // What the file looked like when the index was built, so that a later read can tell that the
    // byte offsets no longer fit it. Size and modification time alone miss a file rewritten with
    // both kept (a copy that keeps the times, an editor that sets them back): which file it is
    // and when its entry last changed tell that apart, since no one can set the change time.
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::vector<Stamp> stamp;

    std::size_t Count() const { return path.size(); }
    void Clear();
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
