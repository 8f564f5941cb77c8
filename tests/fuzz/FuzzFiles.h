#pragma once
// What the fuzz targets share: a private scratch folder and writing the input into a file there.

#include "base/Platform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace zv::fuzz {

// A folder of this process's own, made once and reused for every input.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::random_device random;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path path =
                temporary / ("zv-fuzz-" + std::to_string(random() % 1000000000));
            std::error_code error;
            if (std::filesystem::create_directory(path, error)) {
                std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
                return Utf8Path(path);
            }
        }
        std::abort();
    }();
    return folder;
}

// Writes the bytes to a file of the scratch folder and returns its path.
inline std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = ScratchFolder() + "/" + name;
    std::FILE* f = OpenFile(path, "wb");
    if (f == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return path;
}

} // namespace zv::fuzz

namespace zv::fuzz {

// A small catalogue of two list files in the scratch folder, written once, for the targets that
// load selections against list files.
inline const std::string& SmallCatalogue() {
    static const std::string folder = [] {
        std::string dir = ScratchFolder() + "/lists";
        std::error_code error;
        std::filesystem::create_directories(NativePath(dir), error);
        if (error)
            std::abort();
        const std::string a = "Narodna\r\nheader\r\n"
                              "2024-01   ;04:35;3751936   ;ABBA;x;Waterloo;k1\r\n"
                              "2024-01   ;03:10;1048576   ;ABBA;x;SOS;k2\r\n"
                              "2023-05   ;2:50 ;2097152   ;\xc8orba;x;Pesma \xe8;k3\r\n";
        const std::string b = "Zabavna\nheader\n"
                              "2026-01;05:00;5242880;Ceca;x;Kukavica;k4\n"
                              "2026-01;05:00;5242880;Ceca;x;Kukavica;k4\n";
        WriteScratch("lists/a.lst", reinterpret_cast<const std::uint8_t*>(a.data()), a.size());
        WriteScratch("lists/b.lst", reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
        return dir;
    }();
    return folder;
}

} // namespace zv::fuzz
