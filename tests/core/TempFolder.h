#pragma once
// A temporary folder for fixture files, removed with everything in it when the test ends.

#include "base/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zv::test {

// A name with a number after it: "k" and 12 make "k12".
inline std::string Numbered(std::string_view name, long long number) {
    std::string text(name);
    text += std::to_string(number);
    return text;
}

// What the system puts between a folder and a name in the paths it makes.
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

class TempFolder {
public:
    TempFolder() {
        // A new folder of our own, owner-only like mkdtemp's (the system's folder for temporary
        // files, with its separator at the end, ends in '/' or '\\').
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            std::string path = testing::TempDir() + Numbered("zvukomat-", random() % 1000000000);
            std::error_code ec;
            if (std::filesystem::create_directory(NativePath(path), ec)) {
                std::filesystem::permissions(NativePath(path), std::filesystem::perms::owner_all, ec);
                path_ = path;
            }
        }
        if (path_.empty())
            ADD_FAILURE() << "cannot make a temporary folder";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(NativePath(path_), std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(NativePath(path_), ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + kSeparator + name; }

    // Writes the bytes as they are (no line-end conversion) and returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string path = File(name);
        std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            ADD_FAILURE() << "cannot write " << path;
        return path;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(NativePath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

// The names of the entries of a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder)))
        names.push_back(Utf8Path(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// A song line with fields 0 to 2 at a fixed width, as list files hold them.
inline std::string SongLine(const std::string& code, const std::string& duration, const std::string& size,
                            const std::string& performer, const std::string& title, const std::string& key) {
    std::string c = code;
    c.resize(10, ' ');
    std::string s = size;
    s.resize(10, ' ');
    return c + ";" + duration + ";" + s + ";" + performer + ";x;" + title + ";" + key;
}

} // namespace zv::test
