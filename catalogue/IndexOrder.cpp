#include "catalogue/IndexOrder.h"

#include "base/RunTime.h"
#include "catalogue/GroupReplay.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// How the orders are computed
//
// Both orders are defined by the exchange sort the program has always used: for each position i,
// for each j after i, exchange when the entry now at i is out of order with the one at j. It is not
// stable, and the order it leaves among equal keys shows in the performer pane, so it is reproduced
// exactly; but it costs about n²/2 comparisons, so it is not run as it stands.
//
// Pass i carries the entry at i along the suffix and exchanges it with every entry that is strictly
// smaller than the one it then holds: the strict running minima of the suffix each move on to the
// place of the next one, and the first occurrence of the suffix minimum lands at i. Take one key k;
// call the entries with keys below k "smaller" and those equal to k "equal". An equal entry moves
// only when it is the first entry of the suffix that is not greater than k, and then it goes to the
// place of the next smaller entry. Greater entries never decide which entry moves or where to, so
// only the sequence of smaller and equal entries matters, and each pass that still finds a smaller
// entry changes it in one way: a leading smaller entry is dropped; a leading block of equal entries
// turns left by one, its first entry taking the place of the next smaller one, which is dropped.
// When no smaller entry is left, the equal ones are taken in the order they then stand in. Hence,
// for the equal entries at positions e0 < e1 < ... < e(m-1): start with an empty list; for j = 1 to
// m append e(j-1), then turn the list left by g(j) mod j, where g(j) counts the smaller entries
// between e(j-1) and e(j) (for j = m, after e(m-1)). The final list is their order, and the groups of
// equal keys follow each other in key order. The tests check this against the exchange sort itself
// on every short index and on thousands of random ones.
//
// The work, O(n log n) whatever the input:
// 1. Rank the distinct keys: the index's columns hold their texts numbered, so only the different
//    texts are sorted (for recency codes, spellings that differ only in A-Z case share a rank), and
//    the positions are placed by a counting sort on their key's rank. That gives the groups in key
//    order, each in ascending position order. The descending order ranks the keys from the other
//    end.
// 2. One left-to-right scan with a Fenwick tree over the ranks counts, for every position, the
//    smaller entries before it; the g(j) are differences of these counts.
// 3. Each group's appends and turns are replayed without turning anything: the list is a circle
//    with a start index, so a turn moves the start and an append inserts just before it. The
//    insertion indices follow from the sizes alone; the entries are then inserted in order into a
//    gap buffer whose gap follows the insertion index (about n^1.5 moves at worst, about n for a
//    catalogue, see GroupReplay.cpp). A group in which nothing turns keeps its order.
// 4. The resulting permutation is applied to the five columns, moving each entry (a few plain bytes:
//    the texts stay where they are) once.
//
// The run-opener pass after the name sort (for each entry with startsRun 0, exchange it with the
// first run opener after it among the entries of the same name) is the same exchange sort, within
// each block of equal names, on the key "not a run opener", so it is handled by the same replay:
// the run openers keep their order at the front of the block, and the rest follow in the order the
// replay gives with g(j) counting the run openers. An entry whose startsRun is neither 0 nor 1 is
// never moved by that pass and keeps its place.
//
// The replay of step 3 is in GroupReplay.h.

namespace zv {

namespace {

using order::FenwickTree;
using order::GroupReplay;
using order::Position;
using Positions = std::vector<Position>;

// The positions grouped by key, the groups in the order the sort puts them: `members` holds the
// positions group after group, each group in ascending position order; group c ends at
// groupEnd[c]; rank[p] is the group of position p. A group may be empty.
struct KeyGroups {
    Positions members;
    Positions groupEnd;
    Positions rank;
};

// The ranks of items by their keys: rankOf[i] is the rank of item i's key, items with equal keys
// sharing one.
struct KeyRanks {
    Positions rankOf;
    std::vector<std::string_view> keys; // the key of each rank, as keyOf gave it
    Position Count() const { return static_cast<Position>(keys.size()); }
};

// Ranks the items 0..n-1 ascending by `keyOf(i)` compared as unsigned bytes (so does
// std::string_view), or descending. The different keys are found with a hash map and only they are
// sorted; an item often has the key of the one before it, which then needs no look-up.
template <class KeyOf> KeyRanks RankKeys(Position n, KeyOf keyOf, bool descending) {
    KeyRanks ranks;
    ranks.rankOf.resize(static_cast<std::size_t>(n));
    std::vector<std::string_view> distinct;
    {
        std::unordered_map<std::string_view, Position> numbers;
        std::string_view last;
        Position lastNumber = -1;
        for (Position i = 0; i < n; ++i) {
            const std::string_view key = keyOf(i);
            if (lastNumber < 0 || key != last) {
                const auto [at, added] = numbers.try_emplace(key, static_cast<Position>(distinct.size()));
                if (added)
                    distinct.push_back(key);
                last = key;
                lastNumber = at->second;
            }
            ranks.rankOf[i] = lastNumber;
        }
    }
    const auto count = static_cast<Position>(distinct.size());
    Positions sorted(distinct.size());
    for (Position k = 0; k < count; ++k)
        sorted[k] = k;
    std::sort(sorted.begin(), sorted.end(),
              [&](Position a, Position b) { return distinct[a] < distinct[b]; });
    Positions rankOfKey(distinct.size());
    ranks.keys.resize(distinct.size());
    for (Position r = 0; r < count; ++r) {
        const Position rank = descending ? count - 1 - r : r;
        rankOfKey[sorted[r]] = rank;
        ranks.keys[rank] = distinct[sorted[r]];
    }
    for (Position& rank : ranks.rankOf)
        rank = rankOfKey[rank];
    return ranks;
}

// Groups the positions 0..n-1 by the ranks of their keys, numberOf(p) being the number of p's key.
template <class NumberOf> KeyGroups GroupByRank(Position n, NumberOf numberOf, const KeyRanks& ranks) {
    // Counting sort by rank keeps each group in ascending position order.
    const Position count = ranks.Count();
    KeyGroups groups;
    groups.rank.resize(static_cast<std::size_t>(n));
    Positions next(static_cast<std::size_t>(count), 0);
    for (Position p = 0; p < n; ++p) {
        const Position rank = ranks.rankOf[static_cast<std::size_t>(numberOf(p))];
        groups.rank[p] = rank;
        ++next[rank];
    }
    groups.groupEnd.resize(static_cast<std::size_t>(count));
    Position end = 0;
    for (Position c = 0; c < count; ++c) {
        const Position size = next[c];
        next[c] = end;
        end += size;
        groups.groupEnd[c] = end;
    }
    groups.members.resize(static_cast<std::size_t>(n));
    for (Position p = 0; p < n; ++p)
        groups.members[next[groups.rank[p]]++] = p;
    return groups;
}

// The arrangement the exchange sort leaves: element t of the result is the position whose entry
// ends at t. The groups are listed in the order the sort puts them. Their ranks and members are
// used up: the counts below are written over the ranks, and each group's members are put in order
// where they stand.
Positions ExchangeSortArrangement(KeyGroups& groups) {
    const auto count = static_cast<Position>(groups.groupEnd.size());
    // smallerBefore[p]: entries before p whose group comes earlier.
    Positions smallerBefore = std::move(groups.rank);
    FenwickTree seen;
    seen.Reset(count);
    for (Position& rankThenCount : smallerBefore) {
        const Position rank = rankThenCount;
        rankThenCount = seen.CountBefore(rank);
        seen.Add(rank, 1);
    }

    Positions arranged = std::move(groups.members);
    Positions gaps;
    GroupReplay replay;
    for (Position c = 0; c < count; ++c) {
        // Every entry of an earlier group is smaller, so the group starts at `begin`.
        const Position begin = c > 0 ? groups.groupEnd[c - 1] : 0;
        const Position m = groups.groupEnd[c] - begin;
        if (m == 0)
            continue;
        Position* members = arranged.data() + begin;
        gaps.resize(static_cast<std::size_t>(m));
        for (Position j = 1; j < m; ++j)
            gaps[j - 1] = smallerBefore[members[j]] - smallerBefore[members[j - 1]];
        gaps[m - 1] = begin - smallerBefore[members[m - 1]];
        replay.Arrange(members, gaps.data(), m, members);
    }
    return arranged;
}

// The run-opener pass on the name-sorted arrangement, block of equal names by block.
void BringRunOpenersForward(const CatalogueIndex& index, const KeyGroups& names, Positions& arranged) {
    // Per block: the places that hold a 0 or a 1, the entries with startsRun 1 and those with 0, each
    // in order, and for each 0 the run openers before it.
    Positions slots, openers, others, openersBefore, gaps, othersOrder;
    GroupReplay replay;
    const auto blocks = static_cast<Position>(names.groupEnd.size());
    for (Position block = 0; block < blocks; ++block) {
        const Position begin = block > 0 ? names.groupEnd[block - 1] : 0;
        const Position end = names.groupEnd[block];
        slots.clear();
        openers.clear();
        others.clear();
        openersBefore.clear();
        for (Position t = begin; t < end; ++t) {
            const Position entry = arranged[t];
            const std::int32_t opens = index.startsRun[entry];
            if (opens == 1) {
                openers.push_back(entry);
            } else if (opens == 0) {
                openersBefore.push_back(static_cast<Position>(openers.size()));
                others.push_back(entry);
            } else {
                continue; // never moved by the pass
            }
            slots.push_back(t);
        }
        if (others.empty() || openers.empty())
            continue;
        // Run openers between each 0 and the next (after the last: to the end of the block).
        const auto otherCount = static_cast<Position>(others.size());
        gaps.resize(others.size());
        for (Position j = 0; j + 1 < otherCount; ++j)
            gaps[j] = openersBefore[j + 1] - openersBefore[j];
        gaps[otherCount - 1] = static_cast<Position>(openers.size()) - openersBefore[otherCount - 1];
        othersOrder.resize(others.size());
        replay.Arrange(others.data(), gaps.data(), otherCount, othersOrder.data());
        std::size_t s = 0;
        for (Position entry : openers)
            arranged[slots[s++]] = entry;
        for (Position entry : othersOrder)
            arranged[slots[s++]] = entry;
    }
}

// Every column is put in the new order. The scratch is the only memory taken, before anything
// moves: a lack of memory leaves the index as it was.
void ApplyArrangement(CatalogueIndex& index, const Positions& arranged) {
    std::vector<std::uint64_t> scratch(arranged.size());
    ArrangeColumns(arranged, scratch, index.performer.Elements(), index.recencyCode.Elements(), index.offset,
                   index.fileNumber, index.startsRun);
}

} // namespace

void SortIndexByName(CatalogueIndex& index) {
    // Only the column's texts are ranked, which are far fewer than the entries.
    TextColumn& names = index.performer;
    const KeyRanks ranks = RankKeys(
        static_cast<Position>(names.TextCount()),
        [&](Position k) { return names.Text(static_cast<TextColumn::Number>(k)); }, false);
    KeyGroups groups = GroupByRank(
        index.Count(), [&](Position p) { return names.NumberOf(static_cast<std::size_t>(p)); }, ranks);
    Positions arranged = ExchangeSortArrangement(groups);
    BringRunOpenersForward(index, groups, arranged);
    // The build keeps a name once per run; from now on each name is kept once, numbered by its
    // place in the order, which takes less memory and leaves fewer texts to the next ordering.
    names.Renumber(ranks.keys, ranks.rankOf);
    ApplyArrangement(index, arranged);
}

std::vector<std::int32_t> ExchangeSortOrder(const std::vector<std::string>& texts) {
    const auto n = static_cast<Position>(texts.size());
    const KeyRanks ranks = RankKeys(
        n, [&](Position p) { return std::string_view(texts[static_cast<std::size_t>(p)]); }, false);
    KeyGroups groups = GroupByRank(
        n, [](Position p) { return p; }, ranks);
    return ExchangeSortArrangement(groups);
}

void SortIndexByRecency(CatalogueIndex& index) {
    // Only the column's texts are folded: spellings that differ only in A-Z case then share a rank.
    const TextColumn& codes = index.recencyCode;
    std::vector<std::string> folded;
    folded.reserve(codes.TextCount());
    for (std::size_t k = 0; k < codes.TextCount(); ++k)
        folded.push_back(FoldText(codes.Text(static_cast<TextColumn::Number>(k))));
    const KeyRanks ranks = RankKeys(
        static_cast<Position>(folded.size()),
        [&](Position k) { return std::string_view(folded[static_cast<std::size_t>(k)]); }, true);
    KeyGroups groups = GroupByRank(
        index.Count(), [&](Position p) { return codes.NumberOf(static_cast<std::size_t>(p)); }, ranks);
    ApplyArrangement(index, ExchangeSortArrangement(groups));
}

void ExchangeSortIndexByName(CatalogueIndex& index) {
    const std::int32_t n = index.Count();
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        for (std::int32_t j = i + 1; j < n; ++j) {
            if (CompareBytes(index.performer[i], index.performer[j]) > 0)
                index.Exchange(i, j);
        }
    }
    // The run-opener pass.
    for (std::int32_t a = 0; a < n; ++a) {
        if (index.startsRun[a] != 0)
            continue;
        for (std::int32_t j = a + 1; j < n; ++j) {
            if (CompareBytes(index.performer[j], index.performer[a]) != 0)
                break;
            if (index.startsRun[j] == 1) {
                index.Exchange(a, j);
                break;
            }
        }
    }
}

void ExchangeSortIndexByRecency(CatalogueIndex& index) {
    const std::int32_t n = index.Count();
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        for (std::int32_t j = i + 1; j < n; ++j) {
            if (CompareNoCase(index.recencyCode[i], index.recencyCode[j]) < 0)
                index.Exchange(i, j);
        }
    }
}

} // namespace zv
