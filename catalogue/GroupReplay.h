#pragma once
// The last step of the index orders for one group of equal keys: replaying "append, then turn the
// list left by g(j) mod j" without turning anything (see IndexOrder.cpp for why that rule gives
// the exchange sort's order).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::order {

using Position = std::int32_t;

// Counts over 0-based slots with prefix sums, both in O(log size).
class FenwickTree {
public:
    // `size` slots, every count zero.
    void Reset(Position size) { tree_.assign(static_cast<std::size_t>(size) + 1, 0); }

    void Add(Position slot, Position delta) {
        for (std::size_t i = static_cast<std::size_t>(slot) + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += delta;
    }

    // The sum of the counts of the slots before `slot`.
    Position CountBefore(Position slot) const {
        Position sum = 0;
        for (std::size_t i = static_cast<std::size_t>(slot); i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }

private:
    std::vector<Position> tree_;
};

// Replays "append, then turn left by g(j) mod j" for one group and writes the final order.
// Keeps its buffers between groups.
class GroupReplay {
public:
    // members: the group's entries in ascending position order; gaps[j - 1] = g(j) for j = 1..m.
    // Writes the m entries in their final order to `out`, which may be `members` itself.
    void Arrange(const Position* members, const Position* gaps, Position m, Position* out);

private:
    std::vector<Position> insertAt_;
    std::vector<Position> circle_;
};

} // namespace zv::order
