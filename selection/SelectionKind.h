#pragma once
// The medium a selection is made for and its capacity rule:
//   0  MP3 disc 640 MB       size above 635.0 MB
//   1  MP3 disc 700 MB       size above 690.0 MB (every new selection)
//   2  audio disc 74 min     duration above 4320 s
//   3  audio disc 80 min     duration above 4680 s
//   9  hard disk             more than 999 songs already in the selection
// The limits lie below the nominal size so that a disc never overflows.

#include "selection/Selection.h"

#include <cstdint>
#include <string>

namespace zv {

inline constexpr std::int32_t kStartSelectionKind = 1;

// True when adding a song of this size and duration would carry the selection over the limit
// of its kind. Changes nothing.
bool CheckCapacity(std::int32_t kind, const Selection& selection, float sizeMb, std::int32_t durationSeconds);

// The question shown when a song would pass the limit of the kind.
const std::string& CapacityPrompt(std::int32_t kind);

// The kind of a loaded selection file: the value of its kind line when it names a kind, else
// 3 for a file of up to 30 song lines and 1 for a longer one.
std::int32_t KindOfLoadedFile(bool hasKindLine, std::int32_t kindValue, std::int32_t songLines);

} // namespace zv
