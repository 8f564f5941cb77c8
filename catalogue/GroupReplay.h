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

// Counts over 0-based slots with prefix sums and search, both in O(log size).
class FenwickTree {
public:
    // `size` slots, every count zero, or every count one. The tree is kept at a power of two so
    // that the search needs no bounds test; the slots past `size` count zero.
    void Reset(Position size, bool ones) {
        std::size_t capacity = 1;
        while (capacity <= static_cast<std::size_t>(size))
            capacity *= 2;
        tree_.assign(capacity, 0);
        if (ones) {
            const auto filled = static_cast<std::size_t>(size);
            for (std::size_t i = 1; i < capacity; ++i) {
                std::size_t from = i - (i & (~i + 1)); // the node covers slots from..i-1
                tree_[i] = static_cast<Position>(from < filled ? std::min(i, filled) - from : 0);
            }
        }
    }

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

    // The slot at which the counts, summed from slot 0, pass `k` (with counts of 0 and 1: the
    // slot of the k-th one, counting from 0); k is below the total. Written without branches on
    // the data, which a search of random slots would mispredict half of the time.
    Position FindNth(Position k) const {
        std::size_t at = 0;
        for (std::size_t step = tree_.size() / 2; step > 0; step /= 2) {
            Position count = tree_[at + step];
            bool right = count <= k;
            at += right ? step : 0;
            k -= right ? count : 0;
        }
        return static_cast<Position>(at);
    }

private:
    std::vector<Position> tree_;
};

// Replays "append, then turn left by g(j) mod j" for one group and writes the final order.
// Keeps its buffers between groups.
class GroupReplay {
public:
    // members: the group's entries in ascending position order; gaps[j - 1] = g(j) for j = 1..m.
    // Writes the m entries in their final order to `out`.
    void Arrange(const Position* members, const Position* gaps, Position m, Position* out);

private:
    // Places the entries from the last insertion back to the first, each into the slot that is
    // its insertion index among the slots still free: O(m log m) whatever the turns.
    void BuildFromTheBack(const Position* members, Position m);

    std::vector<Position> insertAt_;
    std::vector<Position> circle_;
    FenwickTree freeSlots_;
};

} // namespace zv::order
