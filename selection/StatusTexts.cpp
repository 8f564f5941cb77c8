#include "selection/StatusTexts.h"

#include "base/RunTime.h"
#include "base/UserTexts.h"

#include <cstdio>

namespace zv {

std::string SongCountText(std::int32_t count) {
    return std::to_string(count) + text::kSongs;
}

std::string SelectionCountText(std::int32_t count) {
    return std::to_string(count) + text::kSongsInSelection;
}

std::string MegabytesText(float mb) {
    return FormatFixed2(static_cast<double>(mb)) + text::kMegabytes;
}

std::string DurationText(std::int32_t totalSeconds) {
    // A total below zero only comes from durations written with a sign; show it as such.
    std::int64_t s = totalSeconds;
    const char* sign = "";
    if (s < 0) {
        sign = "-";
        s = -s;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%s%02d:%02d:%02d", text::kDuration.c_str(), sign,
                  static_cast<int>((s / 3600) % 24), static_cast<int>((s / 60) % 60),
                  static_cast<int>(s % 60));
    return buffer;
}

} // namespace zv
