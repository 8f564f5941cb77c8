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

// What a comparison found: the rows whose song the other file holds (ascending), and the number
// of matching pairs of an entry and a song of the other file, recency codes and song keys compared
// without regard to letter case. A song that stands twice in the other file counts twice for every
// entry that matches it.
struct Comparison {
    std::vector<std::int32_t> rows;
    std::uint64_t pairs = 0;
};

Comparison CompareSelection(const Selection& selection, const ComparedSongs& other);

// The message that reports the number of matching pairs.
std::string ComparisonMessage(std::uint64_t pairs);

} // namespace zv
