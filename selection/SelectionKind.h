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

// What the capacity rule of a kind measures and its limit, in that quantity. A code that names
// no kind is measured as a 700 MB disc, as the rule treats it.
enum class CapacityUnit { kMegabytes, kSeconds, kSongs };
struct CapacityLimit {
    CapacityUnit unit = CapacityUnit::kMegabytes;
    std::int32_t limit = 690; // 635 or 690 MB, 4320 or 4680 seconds, 1000 songs
};
CapacityLimit LimitOfKind(std::int32_t kind);

// How much of its medium a selection uses, measured as the capacity rule measures it: the next
// song is taken without the question when its own amount (its size, its duration, or one song)
// is not above Remaining().
struct CapacityUse {
    CapacityUnit unit = CapacityUnit::kMegabytes;
    double used = 0.0; // total size in MB, total seconds or the count
    double limit = 690.0;
    double Remaining() const { return limit - used; }
    // True when a song of this amount would carry the selection over the limit: the capacity
    // rule itself (CheckCapacity asks it).
    bool Exceeds(double amount) const { return used + amount > limit; }
    // Above 90 % of the limit; an over-full selection (a loaded one) is too.
    bool NearFull() const { return used * 10.0 > limit * 9.0; }
    // The share of the limit used, within 0 and 1.
    double Share() const;
};
CapacityUse CapacityUseOf(std::int32_t kind, const Selection& selection);

// What the meter writes on its bar: "Jos 123.45 MB", "Jos 12:30" (minutes and seconds), "Jos 210
// pesama"; for an over-full selection by how much it is over ("Preko za 3.20 MB").
std::string CapacityText(const CapacityUse& use);
// The medium of a kind, named for the user ("MP3 disk 700 MB").
const std::string& MediumName(std::int32_t kind);

// True when adding a song of this size and duration would carry the selection over the limit
// of its kind: sizes are added in double precision, durations without overflow, and on a hard
// disk the song makes one more. Changes nothing.
bool CheckCapacity(std::int32_t kind, const Selection& selection, float sizeMb, std::int32_t durationSeconds);

// The question shown when a song would pass the limit of the kind.
const std::string& CapacityPrompt(std::int32_t kind);

// The kind of a loaded selection file: the value of its kind line when it names a kind, else
// 3 for a file of up to 30 song lines and 1 for a longer one.
std::int32_t KindOfLoadedFile(bool hasKindLine, std::int32_t kindValue, std::int32_t songLines);

} // namespace zv
