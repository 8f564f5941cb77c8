#include "catalogue/IndexOrder.h"

#include "catalogue/RunTime.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How the orders are computed
//
// Both orders are defined by the exchange sort the program has always used: for each position i,
// for each j after i, exchange when the entry now at i is out of order with the one at j. It is not
// stable, and the order it leaves among equal keys shows in the performer pane, so it is reproduced
// exactly; it only costs about n²/2 comparisons, which is why it is not run as it stands.
//
// Pass i carries the entry at i along the suffix and exchanges it with every entry that is strictly
// smaller than the one it then holds: the strict running minima of the suffix each move one step
// along that chain, and the first occurrence of the suffix minimum lands at i. Take one key k, call
// the entries with keys below k "smaller" and those equal to k "equal". An equal entry moves only
// when it is the first entry of the suffix that is not greater than k: it then jumps to the place of
// the next smaller entry. Greater entries never decide which one moves or where to, so the equal
// entries end in the order this small game leaves on the sequence of smaller and equal entries, one
// move per smaller entry: a leading smaller entry is dropped; a leading block of equal entries turns
// left by one, its first entry taking the place of the next smaller one, which is dropped. Once no
// smaller entry is left the equal ones are taken in the order they then stand in. Hence, for the
// equal entries at positions e0 < e1 < ... < e(m-1): start with an empty list; for j = 1 to m append
// e(j-1), then turn the list left by g(j) mod j, where g(j) counts the smaller entries between e(j-1)
// and e(j) (for j = m, after e(m-1)). The final list is their order, and the groups of equal keys
// follow each other in key order. The tests check this against the exchange sort itself, on every
// short array and on thousands of random ones.
//
// The work then is:
// 1. Sort the positions by key, breaking ties by position (std::sort on an eight-byte head of the
//    key, the full comparison only where heads agree). This gives the groups, each in ascending
//    position order, and a rank per position; the descending order takes the groups in reverse.
// 2. One left-to-right scan with a Fenwick tree over the ranks counts, for every position, the
//    smaller entries before it; the g(j) are differences of these counts.
// 3. Each group's appends and turns are replayed without moving anything: the list is kept as a
//    circle with a start index, so turning is adding to the start and appending is inserting just
//    before the start. The insertion indices follow from the sizes alone; placing the elements
//    from the last insertion back to the first, each into the k-th still free slot (a Fenwick tree
//    over the slots, searched by binary lifting), builds the circle in O(m log m). A group in which
//    no turn happens keeps its order and skips this.
// 4. The resulting permutation is applied to the five columns at once, moving each entry once.
//
// The run-opener pass after the name sort (for each entry with startsRun 0, exchange it with the
// first run opener after it among the entries of the same name) is the same exchange sort, within
// each block of equal names, on the key "not a run opener", so it is handled by the same replay:
// the run openers keep their order at the front of the block, and the rest follow in the order the
// replay gives with g(j) counting the run openers. An entry whose startsRun is neither 0 nor 1 is
// never moved by that pass and keeps its place.

namespace zv {

namespace {

using Position = std::int32_t;

// Counts over 0-based slots with prefix sums and search, both in O(log size).
class FenwickTree {
public:
    // All counts zero.
    explicit FenwickTree(Position size) : tree_(static_cast<std::size_t>(size) + 1, 0) {}

    // Every count one.
    void FillWithOnes() {
        for (std::size_t i = 1; i < tree_.size(); ++i)
            tree_[i] = static_cast<Position>(i & (~i + 1));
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
    // slot of the k-th one, counting from 0).
    Position FindNth(Position k) const {
        std::size_t at = 0;
        std::size_t step = 1;
        while (step * 2 < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step < tree_.size() && tree_[at + step] <= k) {
                at += step;
                k -= tree_[at];
            }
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
    void Arrange(const Position* members, const Position* gaps, Position m, Position* out) {
        insertAt_.resize(static_cast<std::size_t>(m));
        Position start = 0;
        bool turned = false;
        for (Position j = 1; j <= m; ++j) {
            insertAt_[j - 1] = start;
            Position turn = gaps[j - 1] % j;
            turned = turned || turn != 0;
            start = (start + 1 + turn) % j;
        }
        if (!turned) {
            std::copy(members, members + m, out);
            return;
        }
        circle_.resize(static_cast<std::size_t>(m));
        FenwickTree freeSlots(m);
        freeSlots.FillWithOnes();
        for (Position j = m; j >= 1; --j) {
            Position slot = freeSlots.FindNth(insertAt_[j - 1]);
            freeSlots.Add(slot, -1);
            circle_[slot] = members[j - 1];
        }
        for (Position t = 0; t < m; ++t)
            out[t] = circle_[(start + t) % m];
    }

private:
    std::vector<Position> insertAt_;
    std::vector<Position> circle_;
};

// The positions grouped by key: `members` holds them group after group in key order, each group
// in ascending position order; group c ends at groupEnd[c]; rank[p] is the group of position p.
struct KeyGroups {
    std::vector<Position> members;
    std::vector<Position> groupEnd;
    std::vector<Position> rank;
};

struct KeyRef {
    std::uint64_t head; // the first eight bytes, big-endian, zero-padded (folded when case is ignored)
    const std::string* text;
    Position position;
};

template <bool IgnoreCase> int CompareKeys(const std::string& a, const std::string& b) {
    return IgnoreCase ? CompareNoCase(a, b) : CompareBytes(a, b);
}

template <bool IgnoreCase> KeyGroups GroupByKey(const std::vector<std::string>& keys) {
    const auto n = static_cast<Position>(keys.size());
    std::vector<KeyRef> refs(static_cast<std::size_t>(n));
    for (Position p = 0; p < n; ++p) {
        const std::string& key = keys[p];
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            char c = b < key.size() ? key[b] : '\0';
            head = (head << 8) | static_cast<unsigned char>(IgnoreCase ? FoldAscii(c) : c);
        }
        refs[p] = KeyRef{head, &key, p};
    }
    // A head that differs decides the order; padding with zero bytes keeps that true for keys
    // shorter than eight bytes, because a key that is a prefix of another sorts first.
    std::sort(refs.begin(), refs.end(), [](const KeyRef& a, const KeyRef& b) {
        if (a.head != b.head)
            return a.head < b.head;
        int order = CompareKeys<IgnoreCase>(*a.text, *b.text);
        return order != 0 ? order < 0 : a.position < b.position;
    });
    KeyGroups groups;
    groups.members.resize(static_cast<std::size_t>(n));
    groups.rank.resize(static_cast<std::size_t>(n));
    for (Position t = 0; t < n; ++t) {
        if (t > 0 && (refs[t].head != refs[t - 1].head ||
                      CompareKeys<IgnoreCase>(*refs[t].text, *refs[t - 1].text) != 0))
            groups.groupEnd.push_back(t);
        groups.members[t] = refs[t].position;
        groups.rank[refs[t].position] = static_cast<Position>(groups.groupEnd.size());
    }
    if (n > 0)
        groups.groupEnd.push_back(n);
    return groups;
}

// Lists the groups from the last key to the first, as the descending sort takes them.
void ReverseGroups(KeyGroups& groups) {
    const auto n = static_cast<Position>(groups.members.size());
    const auto count = static_cast<Position>(groups.groupEnd.size());
    std::vector<Position> members;
    std::vector<Position> groupEnd;
    members.reserve(groups.members.size());
    groupEnd.reserve(groups.groupEnd.size());
    for (Position c = count - 1; c >= 0; --c) {
        Position begin = c > 0 ? groups.groupEnd[c - 1] : 0;
        members.insert(members.end(), groups.members.begin() + begin,
                       groups.members.begin() + groups.groupEnd[c]);
        groupEnd.push_back(static_cast<Position>(members.size()));
    }
    for (Position p = 0; p < n; ++p)
        groups.rank[p] = count - 1 - groups.rank[p];
    groups.members.swap(members);
    groups.groupEnd.swap(groupEnd);
}

// The arrangement the exchange sort leaves: element t of the result is the position whose entry
// ends at t. The groups are listed in the order the sort puts them.
std::vector<Position> ExchangeSortArrangement(const KeyGroups& groups) {
    const auto n = static_cast<Position>(groups.members.size());
    const auto count = static_cast<Position>(groups.groupEnd.size());
    // smallerBefore[p]: entries before p whose group comes earlier.
    std::vector<Position> smallerBefore(static_cast<std::size_t>(n));
    FenwickTree seen(count);
    for (Position p = 0; p < n; ++p) {
        smallerBefore[p] = seen.CountBefore(groups.rank[p]);
        seen.Add(groups.rank[p], 1);
    }
    std::vector<Position> arranged(static_cast<std::size_t>(n));
    std::vector<Position> gaps;
    GroupReplay replay;
    for (Position c = 0; c < count; ++c) {
        // Every entry of an earlier group is smaller, so the group starts at `begin`.
        Position begin = c > 0 ? groups.groupEnd[c - 1] : 0;
        Position m = groups.groupEnd[c] - begin;
        const Position* members = groups.members.data() + begin;
        gaps.resize(static_cast<std::size_t>(m));
        for (Position j = 1; j < m; ++j)
            gaps[j - 1] = smallerBefore[members[j]] - smallerBefore[members[j - 1]];
        gaps[m - 1] = begin - smallerBefore[members[m - 1]];
        replay.Arrange(members, gaps.data(), m, arranged.data() + begin);
    }
    return arranged;
}

// The run-opener pass on the name-sorted arrangement, block of equal names by block.
void BringRunOpenersForward(const CatalogueIndex& index, const KeyGroups& names,
                            std::vector<Position>& arranged) {
    std::vector<Position> slots;   // places in the block that hold a 0 or a 1
    std::vector<Position> openers; // entries with startsRun 1, in order
    std::vector<Position> others;  // entries with startsRun 0, in order
    std::vector<Position> gaps;    // run openers before the next 0, for each 0
    std::vector<Position> othersOrder;
    GroupReplay replay;
    Position begin = 0;
    for (Position end : names.groupEnd) {
        slots.clear();
        openers.clear();
        others.clear();
        gaps.clear();
        for (Position t = begin; t < end; ++t) {
            std::int32_t opens = index.startsRun[arranged[t]];
            if (opens == 1) {
                openers.push_back(arranged[t]);
                if (!gaps.empty())
                    ++gaps.back();
            } else if (opens == 0) {
                others.push_back(arranged[t]);
                gaps.push_back(0);
            } else {
                continue;
            }
            slots.push_back(t);
        }
        begin = end;
        if (others.empty() || openers.empty())
            continue;
        const auto m = static_cast<Position>(others.size());
        othersOrder.resize(others.size());
        replay.Arrange(others.data(), gaps.data(), m, othersOrder.data());
        std::size_t s = 0;
        for (Position entry : openers)
            arranged[slots[s++]] = entry;
        for (Position entry : othersOrder)
            arranged[slots[s++]] = entry;
    }
}

template <class T> void MoveInto(std::vector<T>& column, const std::vector<Position>& arranged) {
    std::vector<T> moved;
    moved.reserve(column.size());
    for (Position from : arranged)
        moved.push_back(std::move(column[from]));
    column.swap(moved);
}

void ApplyArrangement(CatalogueIndex& index, const std::vector<Position>& arranged) {
    MoveInto(index.performer, arranged);
    MoveInto(index.recencyCode, arranged);
    MoveInto(index.offset, arranged);
    MoveInto(index.fileNumber, arranged);
    MoveInto(index.startsRun, arranged);
}

} // namespace

void SortIndexByName(CatalogueIndex& index) {
    KeyGroups names = GroupByKey<false>(index.performer);
    std::vector<Position> arranged = ExchangeSortArrangement(names);
    BringRunOpenersForward(index, names, arranged);
    ApplyArrangement(index, arranged);
}

void SortIndexByRecency(CatalogueIndex& index) {
    KeyGroups codes = GroupByKey<true>(index.recencyCode);
    ReverseGroups(codes);
    ApplyArrangement(index, ExchangeSortArrangement(codes));
}

} // namespace zv
