#pragma once

#include "catalogue/SongList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// One hit of a performer search: a copy of the index entry that opens the performer's run.
struct PerformerHit {
    std::string name;
    std::uint64_t offset = 0;
    std::string recencyCode;
    std::int32_t fileNumber = 0;

    bool operator==(const PerformerHit&) const = default;
};

// The hits of the last performer search, in the order found.
struct PerformerResults {
    std::vector<PerformerHit> rows;

    std::int32_t Count() const { return static_cast<std::int32_t>(rows.size()); }
    const PerformerHit& operator[](std::int32_t r) const { return rows[static_cast<std::size_t>(r)]; }
    void Clear() { rows.clear(); }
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
