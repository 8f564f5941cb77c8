#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// The hits of the last performer search, column-wise, in the order found.
struct PerformerResults {
    std::vector<std::string> name;
    std::vector<std::uint64_t> offset;
    std::vector<std::string> recencyCode;
    std::vector<std::int32_t> fileNumber;

    std::int32_t Count() const { return static_cast<std::int32_t>(name.size()); }
    void Clear() {
        name.clear();
        offset.clear();
        recencyCode.clear();
        fileNumber.clear();
    }
};

// The hits of the last song search: the trimmed fields of each hit's line, column-wise.
struct SongResults {
    std::vector<std::string> title;
    std::vector<std::string> performer;
    std::vector<std::string> recencyCode;
    std::vector<std::string> songKey;
    std::vector<std::string> duration;
    std::vector<std::string> sizeBytes;

    std::int32_t Count() const { return static_cast<std::int32_t>(title.size()); }
    void Clear() {
        title.clear();
        performer.clear();
        recencyCode.clear();
        songKey.clear();
        duration.clear();
        sizeBytes.clear();
    }
};

} // namespace zv
