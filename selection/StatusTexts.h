#pragma once
// The texts of status panes 1 to 5: song count and size of the song pane, then count, size and
// duration of the selection. What they show before their first update is in base/UserTexts.h.

#include <cstdint>
#include <string>

namespace zv {

// Status bar panes by number; pane 0 shows command prompts.
enum StatusPane : int {
    kPanePrompt = 0,
    kPaneSongCount = 1,
    kPaneSongSize = 2,
    kPaneSelectionCount = 3,
    kPaneSelectionSize = 4,
    kPaneSelectionDuration = 5,
};

std::string SongCountText(std::int32_t count);      // "12 pesama"
std::string SelectionCountText(std::int32_t count); // "12 pesama u izboru"
std::string MegabytesText(float mb);                // "12.35  MB"
// "Trajanje : HH:MM:SS", the hours taken within a day.
std::string DurationText(std::int32_t totalSeconds);

} // namespace zv
