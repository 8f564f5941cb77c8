#pragma once
// Where an installed program looks for the list files when no folder is named: beside its
// executable, as a vendor's unpacked bundle has them, else in the user's and then the system's
// data folders (the XDG base directories).

#include "catalogue/ListFiles.h"

#include <string>
#include <vector>

namespace zv {

// The environment variables that decide the data folders; empty for an unset variable.
struct DataFolderEnvironment {
    std::string home;        // HOME
    std::string xdgDataHome; // XDG_DATA_HOME
    std::string xdgDataDirs; // XDG_DATA_DIRS
};

// The folders to look in, in turn: the executable's folder, then zvukomat/liste in
// $XDG_DATA_HOME (default ~/.local/share), then in each folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share). Relative data folders are passed over, as the XDG rules ask; a
// folder that comes twice is kept where it comes first. On Windows only the executable's folder.
std::vector<std::string> ListFolderCandidates(const std::string& executableFolder,
                                              const DataFolderEnvironment& environment);

// Result of looking for list files in several folders.
struct ListFolderSearch {
    std::string folder;                         // the first folder that holds list files; empty for none
    Discovery found;                            // what that folder holds (unreadable entries of all)
    std::vector<std::string> unreadableFolders; // folders that exist but cannot be listed
};

// Looks in the folders in turn and takes the first that holds a readable list file. A folder that
// does not exist is passed over without a word: most of them need not exist.
ListFolderSearch FindListFolder(const std::vector<std::string>& folders);

} // namespace zv
