#include "selection/SelectionKind.h"

#include "base/UserTexts.h"

namespace zv {

namespace {

bool SizeAbove(const Selection& selection, float sizeMb, double limit) {
    return static_cast<double>(sizeMb) + static_cast<double>(selection.TotalMb()) > limit;
}

bool DurationAbove(const Selection& selection, std::int32_t seconds, std::int32_t limit) {
    return AddSeconds(seconds, selection.TotalSeconds()) > limit;
}

} // namespace

bool CheckCapacity(std::int32_t kind, const Selection& selection, float sizeMb,
                   std::int32_t durationSeconds) {
    switch (kind) {
    case 0:
        return SizeAbove(selection, sizeMb, 635.0);
    case 2:
        return DurationAbove(selection, durationSeconds, 4320);
    case 3:
        return DurationAbove(selection, durationSeconds, 4680);
    case 9:
        return selection.Count() > 999;
    default:
        return SizeAbove(selection, sizeMb, 690.0);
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

std::int32_t KindOfLoadedFile(bool hasKindLine, std::int32_t kindValue, std::int32_t songLines) {
    if (hasKindLine &&
        (kindValue == 0 || kindValue == 1 || kindValue == 2 || kindValue == 3 || kindValue == 9))
        return kindValue;
    return songLines <= 30 ? 3 : 1;
}

} // namespace zv
