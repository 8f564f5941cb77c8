/*
 * Ties a kind number to a capacity limit and measures a selection against it in that limit's unit.
 * CapacityUseOf joins limit and use, and both CheckCapacity and the text for the user build on
 * such a value. The limit, name and prompt switches share the same kind numbers and have to be
 * changed together.
 */
#include "selection/SelectionKind.h"

#include "base/UserTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zv {

// Kind 1 and unknown numbers share the default, so a caller gets a usable limit for whatever
// number it passes.
CapacityLimit LimitOfKind(std::int32_t kind) {
    switch (kind) {
    case 0:
        return {CapacityUnit::kMegabytes, 635};
    case 2:
        return {CapacityUnit::kSeconds, 4320};
    case 3:
        return {CapacityUnit::kSeconds, 4680};
    case 9:
        return {CapacityUnit::kSongs, 1000};
    default:
        return {CapacityUnit::kMegabytes, 690};
    }
}

// Kept within 0 and 1: 345 of 690 gives 0.5, 800 of 690 gives 1. A limit of zero or less counts as
// full and avoids the division.
double CapacityUse::Share() const {
    return limit > 0.0 ? std::clamp(used / limit, 0.0, 1.0) : 1.0;
}

CapacityUse CapacityUseOf(std::int32_t kind, const Selection& selection) {
    const CapacityLimit limit = LimitOfKind(kind);
    CapacityUse use;
    use.unit = limit.unit;
    use.limit = limit.limit;
    switch (limit.unit) {
    case CapacityUnit::kMegabytes:
        use.used = static_cast<double>(selection.TotalMb());
        break;
    case CapacityUnit::kSeconds:
        use.used = selection.TotalSeconds();
        break;
    case CapacityUnit::kSongs:
        use.used = selection.Count();
        break;
    }
    return use;
}

// The sign goes into the wording and the number is printed without it: -12.5 megabytes gives the
// "over" text with 12.50. Exactly zero counts as left.
std::string CapacityText(const CapacityUse& use) {
    const double remaining = use.Remaining();
    const double amount = std::fabs(remaining);
    std::string text = remaining < 0.0 ? text::kCapacityOver : text::kCapacityLeft;
    char number[64];
    switch (use.unit) {
    case CapacityUnit::kMegabytes:
        std::snprintf(number, sizeof number, "%.2f", amount);
        return text + number + text::kCapacityMegabytes;
    case CapacityUnit::kSeconds: {
        // Drops the fraction and does not carry into hours: 125.9 gives 2:05 and 4320 gives 72:00.
        const auto seconds = static_cast<long long>(amount);
        std::snprintf(number, sizeof number, "%lld:%02lld", seconds / 60, seconds % 60);
        return text + number;
    }
    case CapacityUnit::kSongs:
        std::snprintf(number, sizeof number, "%lld", static_cast<long long>(amount));
        return text + number + text::kCapacitySongs;
    }
    return text;
}

// The kind decides which argument matters: kinds 2 and 3 ignore sizeMb, kind 9 ignores both
// measures, and the rest ignore durationSeconds.
bool CheckCapacity(std::int32_t kind, const Selection& selection, float sizeMb,
                   std::int32_t durationSeconds) {
    const CapacityUse use = CapacityUseOf(kind, selection);
    switch (use.unit) {
    case CapacityUnit::kMegabytes:
        return use.Exceeds(static_cast<double>(sizeMb));
    case CapacityUnit::kSeconds:
        return use.Exceeds(durationSeconds);
    case CapacityUnit::kSongs:
        // Only the songs already in the selection count: the song itself makes one more.
        return use.Exceeds(1.0);
    }
    return false;
}

// Returns a reference to the shared text, not a copy.
const std::string& MediumName(std::int32_t kind) {
    switch (kind) {
    case 0:
        return text::kMedium640;
    case 2:
        return text::kMedium74;
    case 3:
        return text::kMedium80;
    case 9:
        return text::kMedium1000;
    default:
        return text::kMedium700;
    }
}

const std::string& CapacityPrompt(std::int32_t kind) {
    switch (kind) {
    case 0:
        return text::kPrompt640;
    case 2:
        return text::kPrompt74;
    case 3:
        return text::kPrompt80;
    case 9:
        return text::kPrompt1000;
    default:
        return text::kPrompt700;
    }
}

// Without a known kind value the number of songs decides: 30 songs give kind 3, 31 give kind 1. A
// file with kind value 5 and 12 songs therefore loads as kind 3.
std::int32_t KindOfLoadedFile(bool hasKindLine, std::int32_t kindValue, std::int32_t songLines) {
    if (hasKindLine &&
        (kindValue == 0 || kindValue == 1 || kindValue == 2 || kindValue == 3 || kindValue == 9))
        return kindValue;
    return songLines <= 30 ? 3 : 1;
}

} // namespace zv
