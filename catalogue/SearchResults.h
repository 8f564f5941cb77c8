#pragma once

#include "catalogue/SongList.h"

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

// The hits of the last song search: where each hit's line starts, in file and line order, with
// what each list file looked like when the search read it (a song list of the hits), and the size
// of all hits summed in that order in single precision. A hit's texts are read from its line when
// they are needed, so that a search that finds most of a million songs holds a few bytes per hit.
struct SongResults : SongList {
    float totalMb = 0.0f;

    // Empties the results and hands their memory back.
    void Clear() {
        SongList::Clear();
        totalMb = 0.0f;
    }
};

} // namespace zv
