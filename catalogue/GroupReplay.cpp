#include "catalogue/GroupReplay.h"

#include <algorithm>

namespace zv::order {

void GroupReplay::Arrange(const Position* members, const Position* gaps, Position m, Position* out) {
    insertAt_.resize(static_cast<std::size_t>(m));
    Position start = 0; // where the list begins on the circle
    bool turned = false;
    for (Position j = 1; j <= m; ++j) {
        insertAt_[j - 1] = start;
        Position turn = gaps[j - 1] < j ? gaps[j - 1] : gaps[j - 1] % j;
        turned = turned || turn != 0;
        Position next = start + 1 + turn; // below 2j: start was below j - 1
        if (next >= j)
            next -= j;
        start = next;
    }
    if (!turned) {
        std::copy(members, members + m, out);
        return;
    }
    circle_.resize(static_cast<std::size_t>(m));
    BuildFromTheBack(members, m);
    out = std::copy(circle_.begin() + start, circle_.end(), out);
    std::copy(circle_.begin(), circle_.begin() + start, out);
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
