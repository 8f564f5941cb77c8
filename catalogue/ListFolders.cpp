/*
 * Decides which folder the list files are taken from, in two steps. ListFolderCandidates builds an
 * ordered list from the executable's folder and the environment values without touching the disk;
 * FindListFolder then runs FindListFiles on such a list until one folder yields a file. Order is
 * precedence, so AddOnce drops later duplicates.
 */
#include "catalogue/ListFolders.h"

#include "base/Platform.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace zv {

namespace {

constexpr std::string_view kSubfolder = "/zvukomat/liste";

bool Absolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

std::string WithoutTrailingSlashes(std::string path) {
    // Stops at one character so that the root folder "/" survives.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

void AddOnce(std::vector<std::string>& folders, std::string folder) {
    folder = WithoutTrailingSlashes(std::move(folder));
    // Compares text only: "/a/b/" and "/a/b" are one folder, while a symbolic link to it counts as
    // another.
    for (const std::string& f : folders)
        if (f == folder)
            return;
    folders.push_back(std::move(folder));
}

void AddDataFolder(std::vector<std::string>& folders, std::string_view dataFolder) {
    if (Absolute(dataFolder))
        AddOnce(folders, WithoutTrailingSlashes(std::string(dataFolder)) + std::string(kSubfolder));
}

} // namespace

std::vector<std::string> ListFolderCandidates(const std::string& executableFolder,
                                              const DataFolderEnvironment& environment) {
    std::vector<std::string> folders;
    if (!executableFolder.empty())
        AddOnce(folders, executableFolder);
#ifdef _WIN32
    // Windows has no XDG data folders: the lists are beside the program.
    (void)environment;
    return folders;
#endif
    // A relative XDG_DATA_HOME is treated like an unset one, so HOME decides instead.
    if (Absolute(environment.xdgDataHome))
        AddDataFolder(folders, environment.xdgDataHome);
    else if (Absolute(environment.home))
        AddDataFolder(folders, WithoutTrailingSlashes(environment.home) + "/.local/share");
    std::string_view dirs = environment.xdgDataDirs;
    if (dirs.empty())
        dirs = "/usr/local/share/:/usr/share/";
    while (true) {
        std::size_t colon = dirs.find(':');
        // Without a colon, substr takes all that is left. An empty piece, as in "/a::/b", is not
        // absolute and adds nothing.
        AddDataFolder(folders, dirs.substr(0, colon));
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    return folders;
}

ListFolderSearch FindListFolder(const std::vector<std::string>& folders) {
    ListFolderSearch search;
    for (const std::string& folder : folders) {
        std::error_code error;
        // Only a folder known to be absent is skipped; one whose status fails otherwise goes on to
        // FindListFiles, which can report it.
        if (std::filesystem::status(NativePath(folder), error).type() ==
            std::filesystem::file_type::not_found)
            continue;
        Discovery found = FindListFiles(folder);
        if (found.folderUnreadable)
            search.unreadableFolders.push_back(folder);
        // Gathered from each folder visited, so below only the files are moved over, not the whole
        // Discovery.
        search.found.unreadable.insert(search.found.unreadable.end(), found.unreadable.begin(),
                                       found.unreadable.end());
        if (found.files.Count() > 0) {
            search.folder = folder;
            search.found.files = std::move(found.files);
            break;
        }
    }
    return search;
}

} // namespace zv
