#include "catalogue/IndexOrder.h"

#include "base/RunTime.h"
#include "base/Threads.h"
#include "catalogue/GroupReplay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
// 2. A left-to-right scan with a Fenwick tree over the ranks counts, for every position, the
//    smaller entries before it; the g(j) are differences of these counts. On several threads each
//    scans a stretch of its own, and the smaller entries of the stretches before it are added.
// 3. Each group's appends and turns are replayed without turning anything: the list is a circle
//    with a start index, so a turn moves the start and an append inserts just before it. The
//    insertion indices follow from the sizes alone; the entries are then inserted in order into a
//    gap buffer whose gap follows the insertion index (about n^1.5 moves at worst, about n for a
//    catalogue, see GroupReplay.cpp). A group in which nothing turns keeps its order.
// 4. The resulting permutation is applied to the five columns, moving each entry (a few plain bytes:
//    the texts stay where they are) once.
// The stretches of step 2 and the groups of step 3 (and the blocks of the run-opener pass below)
// are shared out over the threads the caller gives (bench/README.md has what they gain); the
// result is the same for any number of them.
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
// groupEnd[c]; smallerBefore[p] counts the entries before p whose group comes earlier. A group may
// be empty.
struct KeyGroups {
    Positions members;
    Positions groupEnd;
    std::unique_ptr<Position[]> smallerBefore; // one for each position, all written by GroupByRank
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
        numbers.reserve(static_cast<std::size_t>(n));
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

// Groups the positions 0..n-1 by the ranks of their keys, numberOf(p) being the number of p's key,
// and counts the smaller entries before each. The positions are taken in stretches, one per
// thread, in two passes; each stretch keeps counts for every rank, so there are never more
// stretches than entries per rank (a catalogue of nearly as many performers as entries takes one),
// which keeps their memory within that of the entries. The first counts, in each stretch, the entries of
// every rank and, with a Fenwick tree over the ranks, the smaller entries before each position within the
// stretch. Between the passes, the counts of the stretches give where each stretch's members of each group
// begin, and the smaller entries in the stretches before it. The second places the members (a counting sort,
// which keeps each group in ascending position order) and adds those smaller entries.
template <class NumberOf>
KeyGroups GroupByRank(Position n, NumberOf numberOf, const KeyRanks& ranks, std::size_t threads) {
    const Position count = ranks.Count();
    const auto parts = static_cast<Position>(std::clamp<std::size_t>(
        threads, 1, static_cast<std::size_t>(std::max<Position>(n / std::max<Position>(count, 1), 1))));
    const auto partBegin = [&](Position w) {
        return static_cast<Position>(static_cast<std::int64_t>(n) * w / parts);
    };
    KeyGroups groups;
    groups.smallerBefore = std::make_unique_for_overwrite<Position[]>(static_cast<std::size_t>(n));
    groups.members.resize(static_cast<std::size_t>(n));
    groups.groupEnd.resize(static_cast<std::size_t>(count));
    // Per stretch: first its count of each rank, then where its next member of each group goes; and
    // the entries of the stretches before it below each rank.
    std::vector<Positions> placeAt(static_cast<std::size_t>(parts),
                                   Positions(static_cast<std::size_t>(count), 0));
    std::vector<Positions> smallerInEarlierParts(static_cast<std::size_t>(parts),
                                                 Positions(static_cast<std::size_t>(count), 0));
    ForEachPart(threads, static_cast<std::size_t>(parts), [&](std::size_t w, std::size_t) {
        FenwickTree seen;
        seen.Reset(count);
        Positions& counted = placeAt[w];
        for (Position p = partBegin(static_cast<Position>(w)); p < partBegin(static_cast<Position>(w) + 1);
             ++p) {
            const Position rank = ranks.rankOf[static_cast<std::size_t>(numberOf(p))];
            groups.smallerBefore[p] = seen.CountBefore(rank);
            seen.Add(rank, 1);
            ++counted[rank];
        }
    });
    Position end = 0;
    for (Position c = 0; c < count; ++c) {
        for (Position w = 0; w < parts; ++w)
            end += placeAt[w][c];
        groups.groupEnd[c] = end;
    }
    // inEarlierParts[c]: the entries of rank c in the stretches before the one at hand.
    Positions inEarlierParts(static_cast<std::size_t>(count), 0);
    for (Position w = 0; w < parts; ++w) {
        Position below = 0;
        for (Position c = 0; c < count; ++c) {
            const Position counted = placeAt[w][c];
            placeAt[w][c] = (c > 0 ? groups.groupEnd[c - 1] : 0) + inEarlierParts[c];
            smallerInEarlierParts[w][c] = below;
            below += inEarlierParts[c];
            inEarlierParts[c] += counted;
        }
    }
    ForEachPart(threads, static_cast<std::size_t>(parts), [&](std::size_t w, std::size_t) {
        Positions& place = placeAt[w];
        const Positions& smaller = smallerInEarlierParts[w];
        for (Position p = partBegin(static_cast<Position>(w)); p < partBegin(static_cast<Position>(w) + 1);
             ++p) {
            // The rank is looked up again rather than kept from the first pass: an array of n
            // ranks would cost more fresh memory than the look-up in the small table of ranks.
            const Position rank = ranks.rankOf[static_cast<std::size_t>(numberOf(p))];
            groups.members[place[rank]++] = p;
            groups.smallerBefore[p] += smaller[rank];
        }
    });
    return groups;
}

// The groups taken together in parts of about equal size for the threads, a few parts per thread
// so that one that is done early takes another: the number of the first group of each part, and
// the number of groups at the end.
Positions PartsOfGroups(const Positions& groupEnd, std::size_t threads) {
    const auto count = static_cast<Position>(groupEnd.size());
    const Position entries = count > 0 ? groupEnd.back() : 0;
    const Position size =
        std::max<Position>(1, entries / static_cast<Position>(std::max<std::size_t>(threads, 1) * 4));
    Positions firstGroups{0};
    Position partEnd = size;
    for (Position c = 0; c + 1 < count; ++c) {
        if (groupEnd[c] >= partEnd) {
            firstGroups.push_back(c + 1);
            partEnd = groupEnd[c] + size;
        }
    }
    firstGroups.push_back(count);
    return firstGroups;
}

// The arrangement the exchange sort leaves: element t of the result is the position whose entry
// ends at t. The groups are listed in the order the sort puts them. Their members are used up:
// each group's members are put in order where they stand. The groups are replayed on the threads,
// parts of them each.
Positions ExchangeSortArrangement(KeyGroups& groups, std::size_t threads) {
    Positions arranged = std::move(groups.members);
    const Positions parts = PartsOfGroups(groups.groupEnd, threads);
    struct Scratch {
        Positions gaps;
        GroupReplay replay;
    };
    std::vector<Scratch> scratch(std::max<std::size_t>(threads, 1));
    ForEachPart(threads, parts.size() - 1, [&](std::size_t part, std::size_t worker) {
        Scratch& own = scratch[worker];
        for (Position c = parts[part]; c < parts[part + 1]; ++c) {
            // Every entry of an earlier group is smaller, so the group starts at `begin`.
            const Position begin = c > 0 ? groups.groupEnd[c - 1] : 0;
            const Position m = groups.groupEnd[c] - begin;
            if (m == 0)
                continue;
            Position* members = arranged.data() + begin;
            own.gaps.resize(static_cast<std::size_t>(m));
            for (Position j = 1; j < m; ++j)
                own.gaps[j - 1] = groups.smallerBefore[members[j]] - groups.smallerBefore[members[j - 1]];
            own.gaps[m - 1] = begin - groups.smallerBefore[members[m - 1]];
            own.replay.Arrange(members, own.gaps.data(), m, members);
        }
    });
    return arranged;
}

// The run-opener pass on the name-sorted arrangement, block of equal names by block, parts of the
// blocks on each thread.
void BringRunOpenersForward(const CatalogueIndex& index, const KeyGroups& names, Positions& arranged,
                            std::size_t threads) {
    // Per block: the places that hold a 0 or a 1, the entries with startsRun 1 and those with 0, each
    // in order, and for each 0 the run openers before it.
    struct Scratch {
        Positions slots, openers, others, openersBefore, gaps, othersOrder;
        GroupReplay replay;
    };
    std::vector<Scratch> scratch(std::max<std::size_t>(threads, 1));
    const Positions parts = PartsOfGroups(names.groupEnd, threads);
    ForEachPart(threads, parts.size() - 1, [&](std::size_t part, std::size_t worker) {
        Scratch& own = scratch[worker];
        for (Position block = parts[part]; block < parts[part + 1]; ++block) {
            const Position begin = block > 0 ? names.groupEnd[block - 1] : 0;
            const Position end = names.groupEnd[block];
            own.slots.clear();
            own.openers.clear();
            own.others.clear();
            own.openersBefore.clear();
            for (Position t = begin; t < end; ++t) {
                const Position entry = arranged[t];
                const std::int32_t opens = index.startsRun[entry];
                if (opens == 1) {
                    own.openers.push_back(entry);
                } else if (opens == 0) {
                    own.openersBefore.push_back(static_cast<Position>(own.openers.size()));
                    own.others.push_back(entry);
                } else {
                    continue; // never moved by the pass
                }
                own.slots.push_back(t);
            }
            if (own.others.empty() || own.openers.empty())
                continue;
            // Run openers between each 0 and the next (after the last: to the end of the block).
            const auto otherCount = static_cast<Position>(own.others.size());
            own.gaps.resize(own.others.size());
            for (Position j = 0; j + 1 < otherCount; ++j)
                own.gaps[j] = own.openersBefore[j + 1] - own.openersBefore[j];
            own.gaps[otherCount - 1] =
                static_cast<Position>(own.openers.size()) - own.openersBefore[otherCount - 1];
            own.othersOrder.resize(own.others.size());
            own.replay.Arrange(own.others.data(), own.gaps.data(), otherCount, own.othersOrder.data());
            std::size_t s = 0;
            for (Position entry : own.openers)
                arranged[own.slots[s++]] = entry;
            for (Position entry : own.othersOrder)
                arranged[own.slots[s++]] = entry;
        }
    });
}

// Every column is put in the new order, one after the other: gathered into one scratch in that
// order (read where the order says, written one after the other, which goes about twice as fast as
// following the order's cycles) and copied back. With `newPerformerNumbers`, each entry's performer
// number p becomes newPerformerNumbers[p] on the way. The scratch is the only memory taken, before
// anything moves: a lack of memory leaves the index as it was. (Gathering on several threads, each
// column or stretch with a scratch of its own, gained nothing: the fresh pages cost what the threads
// save, bench/README.md.)
void ApplyArrangement(CatalogueIndex& index, const Positions& arranged,
                      const Positions* newPerformerNumbers = nullptr) {
    const std::size_t n = arranged.size();
    const auto scratch = std::make_unique_for_overwrite<std::uint64_t[]>(n);
    const auto arrange = [&](auto& column, const Positions* renumber) {
        for (std::size_t t = 0; t < n; ++t) {
            const auto value = column[static_cast<std::size_t>(arranged[t])];
            scratch[t] = renumber != nullptr
                             ? static_cast<std::uint64_t>((*renumber)[static_cast<std::size_t>(value)])
                             : static_cast<std::uint64_t>(value);
        }
        using Element = typename std::remove_reference_t<decltype(column)>::value_type;
        for (std::size_t t = 0; t < n; ++t)
            column[t] = static_cast<Element>(scratch[t]);
    };
    arrange(index.performer.Elements(), newPerformerNumbers);
    arrange(index.recencyCode.Elements(), nullptr);
    arrange(index.offset, nullptr);
    arrange(index.fileNumber, nullptr);
    arrange(index.startsRun, nullptr);
}

} // namespace

void SortIndexByName(CatalogueIndex& index, std::size_t threads) {
    // Only the column's texts are ranked, which are far fewer than the entries.
    TextColumn& names = index.performer;
    const KeyRanks ranks = RankKeys(
        static_cast<Position>(names.TextCount()),
        [&](Position k) { return names.Text(static_cast<TextColumn::Number>(k)); }, false);
    KeyGroups groups = GroupByRank(
        index.Count(), [&](Position p) { return names.NumberOf(static_cast<std::size_t>(p)); }, ranks,
        threads);
    Positions arranged = ExchangeSortArrangement(groups, threads);
    BringRunOpenersForward(index, groups, arranged, threads);
    // The build keeps a name once per run; from now on each name is kept once, numbered by its
    // place in the order, which takes less memory and leaves fewer texts to the next ordering. The
    // entries take their names' new numbers as they are put in order.
    TextColumn distinctNames = TextColumn::OfTexts(ranks.keys);
    ApplyArrangement(index, arranged, &ranks.rankOf);
    names.TakeTexts(distinctNames);
}

std::vector<std::int32_t> ExchangeSortOrder(const std::vector<std::string>& texts) {
    const auto n = static_cast<Position>(texts.size());
    const KeyRanks ranks = RankKeys(
        n, [&](Position p) { return std::string_view(texts[static_cast<std::size_t>(p)]); }, false);
    KeyGroups groups = GroupByRank(
        n, [](Position p) { return p; }, ranks, 1);
    return ExchangeSortArrangement(groups, 1);
}

void SortIndexByRecency(CatalogueIndex& index, std::size_t threads) {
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
        index.Count(), [&](Position p) { return codes.NumberOf(static_cast<std::size_t>(p)); }, ranks,
        threads);
    ApplyArrangement(index, ExchangeSortArrangement(groups, threads));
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
