#include "catalogue/GroupReplay.h"

#include <algorithm>

namespace zv::order {

void GroupReplay::Arrange(const Position* members, const Position* gaps, Position m, Position* out,
                          GroupBuild build) {
    insertAt_.resize(static_cast<std::size_t>(m));
    Position start = 0;      // where the list begins on the circle
    std::int64_t travel = 0; // how far a gap buffer would move in all
    bool turned = false;
    for (Position j = 1; j <= m; ++j) {
        insertAt_[j - 1] = start;
        Position turn = gaps[j - 1] < j ? gaps[j - 1] : gaps[j - 1] % j;
        turned = turned || turn != 0;
        Position next = start + 1 + turn; // below 2j: start was below j - 1
        if (next >= j)
            next -= j;
        travel += next > start + 1 ? next - start - 1 : start + 1 - next;
        start = next;
    }
    if (!turned) {
        std::copy(members, members + m, out);
        return;
    }
    circle_.resize(static_cast<std::size_t>(m));
    if (build == GroupBuild::Choose)
        build = travel <= kGapTravelPerEntry * static_cast<std::int64_t>(m) ? GroupBuild::GapBuffer
                                                                            : GroupBuild::FromTheBack;
    if (build == GroupBuild::GapBuffer)
        BuildWithGap(members, m);
    else
        BuildFromTheBack(members, m);
    out = std::copy(circle_.begin() + start, circle_.end(), out);
    std::copy(circle_.begin(), circle_.begin() + start, out);
}

void GroupReplay::BuildWithGap(const Position* members, Position m) {
    Position* buffer = circle_.data();
    Position gapBegin = 0;
    Position gapEnd = m;
    for (Position j = 0; j < m; ++j) {
        Position at = insertAt_[j];
        if (at < gapBegin) {
            Position count = gapBegin - at;
            std::copy_backward(buffer + at, buffer + gapBegin, buffer + gapEnd);
            gapEnd -= count;
        } else if (at > gapBegin) {
            Position count = at - gapBegin;
            std::copy(buffer + gapEnd, buffer + gapEnd + count, buffer + gapBegin);
            gapEnd += count;
        }
        buffer[at] = members[j];
        gapBegin = at + 1;
    }
}

void GroupReplay::BuildFromTheBack(const Position* members, Position m) {
    freeSlots_.Reset(m, true);
    for (Position j = m; j >= 1; --j) {
        Position slot = freeSlots_.FindNth(insertAt_[j - 1]);
        freeSlots_.Add(slot, -1);
        circle_[slot] = members[j - 1];
    }
}

} // namespace zv::order
