#pragma once
// What the fuzz targets share: a private scratch folder and writing the input into a file there.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace zv::fuzz {

// A folder of this process's own, made once and reused for every input.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/zv-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }();
    return folder;
}

// Writes the bytes to a file of the scratch folder and returns its path.
inline std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = ScratchFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return path;
}

} // namespace zv::fuzz
