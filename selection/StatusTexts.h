#pragma once
// The texts of status panes 1 to 5: song count and size of the song pane, then count, size and
// duration of the selection.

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

// What panes 1 to 5 show from start-up until their first update; they also set the pane widths.
inline constexpr const char* kInitialPaneTexts[6] = {
    "", " 0    pesama ", "   0.00   MB ", " 0  pesama  u izboru ", "   0.00    MB", "Trajanje  :  00:00:00 ",
};

std::string SongCountText(std::int32_t count);      // "12 pesama"
std::string SelectionCountText(std::int32_t count); // "12 pesama u izboru"
std::string MegabytesText(float mb);                // "12.35  MB"
// "Trajanje : HH:MM:SS", the hours taken within a day.
std::string DurationText(std::int32_t totalSeconds);

} // namespace zv
