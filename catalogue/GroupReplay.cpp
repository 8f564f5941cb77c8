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
        if (out != members)
            std::copy(members, members + m, out);
        return;
    }
    // The entries are inserted in order into a gap buffer: the circle's entries stand before and
    // after a gap that moves to each insertion index. A turn of t moves the gap t places, and a
    // turn past the end of the list (the start wrapping round) at most as far as the turns that
    // follow until the next wrap, or the group's size; so a group costs at most about twice its
    // turns plus its size. The turns of one group add up to at most the count of smaller entries
    // after its first one, and each is below the list's length: over all groups at most about
    // n^1.5 moves of 4 bytes in all (n entries), and about n for a catalogue, whose turns are short.
    circle_.resize(static_cast<std::size_t>(m));
    Position* buffer = circle_.data();
    Position gapBegin = 0;
    Position gapEnd = m;
    for (Position j = 0; j < m; ++j) {
        const Position at = insertAt_[j];
        if (at < gapBegin) {
            std::copy_backward(buffer + at, buffer + gapBegin, buffer + gapEnd);
            gapEnd -= gapBegin - at;
        } else if (at > gapBegin) {
            std::copy(buffer + gapEnd, buffer + gapEnd + (at - gapBegin), buffer + gapBegin);
            gapEnd += at - gapBegin;
        }
        buffer[at] = members[j];
        gapBegin = at + 1;
    }
    out = std::copy(circle_.begin() + start, circle_.end(), out);
    std::copy(circle_.begin(), circle_.begin() + start, out);
}

} // namespace zv::order
