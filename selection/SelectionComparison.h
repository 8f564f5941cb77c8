#pragma once

#include "selection/Selection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// The songs of another selection file: from every line whose first TAB stands after its first
// character, the text before that TAB and the text after it, untrimmed, in file order. Header
// lines and lines without a TAB are left out.
struct ComparedSongs {
    std::vector<std::string> recencyCode;
    std::vector<std::string> songKey;
};

// Reads the other file; false when it cannot be opened or read to its end.
bool ReadComparedSongs(const std::string& path, ComparedSongs& songs);

// One row number for every pair of an entry and a song of the other file whose recency codes and
// song keys are equal without regard to letter case, entries in order and for each entry the
// other songs in file order. A song that stands twice in the other file gives its row twice.
std::vector<std::int32_t> MatchingPairs(const Selection& selection, const ComparedSongs& other);

// The message that reports the number of matching pairs.
std::string ComparisonMessage(std::size_t pairs);

} // namespace zv
