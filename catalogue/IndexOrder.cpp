#include "catalogue/IndexOrder.h"

#include "catalogue/GroupReplay.h"
#include "catalogue/KeyNumbers.h"
#include "catalogue/RunTime.h"
#include "catalogue/SecondThread.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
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
// 1. Number the distinct keys with a hash table (for recency codes, spellings that differ only in
//    A-Z case are one key), sort the distinct keys alone (on an eight-byte head, the full comparison
//    only where heads agree) and place the positions by a counting sort on the key's rank. That
//    gives the groups in key order, each in ascending position order. The descending order ranks
//    the keys from the other end.
// 2. One left-to-right scan with a Fenwick tree over the ranks (with few distinct keys, a count for
//    every rank) counts, for every position, the smaller entries before it; the g(j) are
//    differences of these counts.
// 3. Each group's appends and turns are replayed without turning anything: the list is a circle
//    with a start index, so a turn moves the start and an append inserts just before it. The
//    insertion indices follow from the sizes alone. Then the circle is built in one of two ways.
//    When the insertion index moves little from one insertion to the next, which is the case in a
//    catalogue (few smaller entries stand between equal ones), entries are inserted in order into a
//    gap buffer whose gap follows the insertion index, at the cost of the distance it moves.
//    Otherwise they are placed from the last insertion back to the first, each into the k-th slot
//    still free (a Fenwick tree over the slots, searched by binary lifting): O(m log m) whatever the
//    turns. A group in which nothing turns keeps its order.
// 4. The resulting permutation is applied to the five columns, moving each entry (a few plain bytes:
//    the texts stay where they are) once, with the scattered reads asked for ahead.
//
// The run-opener pass after the name sort (for each entry with startsRun 0, exchange it with the
// first run opener after it among the entries of the same name) is the same exchange sort, within
// each block of equal names, on the key "not a run opener", so it is handled by the same replay:
// the run openers keep their order at the front of the block, and the rest follow in the order the
// replay gives with g(j) counting the run openers. An entry whose startsRun is neither 0 nor 1 is
// never moved by that pass and keeps its place.
//
// The numbering of step 1 is in KeyNumbers.h, the replay of step 3 in GroupReplay.h.

namespace zv {

namespace {

using namespace order;

// Arrays of a number per entry that are written in full before they are read.
using Positions = std::vector<Position, LeftUnsetAllocator<Position>>;

// Below this many entries a second thread costs more than it saves.
constexpr Position kWorthTwoThreads = 50000;

// How an order shares out its work: in one piece, or in two halves, which run at once on the
// program's two threads where the index is big enough and one after the other where it is not
// (the tests halve small indexes, where the joins of the halves are checked against the exchange
// procedure).
struct Halves {
    bool split = false;
    bool atOnce = false;
    explicit operator bool() const { return split; }
};

// How an order of that many entries shares its work; `threads` as the callers take it.
Halves HalvesFor(std::size_t entries, int threads) {
    const bool big = entries >= static_cast<std::size_t>(kWorthTwoThreads);
    if (threads == 0)
        threads = big ? 2 : 1;
    return Halves{threads >= 2, threads >= 2 && big};
}

// Runs `first` and `second`, the second on the second thread where they run at once. The two must
// not touch the same memory.
template <class First, class Second> void OnTwoThreads(Halves two, First&& first, Second&& second) {
    if (two.atOnce) {
        SecondThread::Shared().Run(std::forward<First>(first), std::forward<Second>(second));
        return;
    }
    first();
    second();
}

// The first group that ends at or past half of the entries: groups [0, split) and [split, count)
// then hold about as many entries each.
Position HalfwayGroup(const std::vector<Position>& groupEnd, Position entries) {
    return static_cast<Position>(std::lower_bound(groupEnd.begin(), groupEnd.end(), entries / 2) -
                                 groupEnd.begin());
}

// The positions grouped by key, the groups in the order the sort puts them: `members` holds the
// positions group after group, each group in ascending position order; group c ends at
// groupEnd[c]; rank[p] is the group of position p.
struct KeyGroups {
    Positions members;
    std::vector<Position> groupEnd;
    Positions rank;
};

// Numbers the keys of all positions (numberOf), the first half and the second apart (on two
// threads when `two`), then gives the second half's numbers their place among the first half's.
// Returns the first position of every number.
template <class Numbers, class Keys>
std::vector<Position> NumberKeys(const Keys& keys, Positions& numberOf, Halves two) {
    const auto n = static_cast<Position>(keys.size());
    const Position half = two ? n / 2 : n;
    Numbers first;
    Numbers second;
    OnTwoThreads(
        two, [&] { first.NumberRange(keys, 0, half, numberOf); },
        [&] { second.NumberRange(keys, half, n, numberOf); });
    if (half < n) {
        std::vector<Position> joined(second.Firsts().size());
        for (std::size_t k = 0; k < joined.size(); ++k)
            joined[k] = first.NumberOf(keys, second.Firsts()[k]);
        for (Position p = half; p < n; ++p)
            numberOf[p] = joined[static_cast<std::size_t>(numberOf[p])];
    }
    return first.Firsts();
}

template <bool IgnoreCase>
std::vector<Position> NumberKeys(const PooledTexts& keys, Positions& numberOf, Halves two) {
    return NumberKeys<NameNumbers<IgnoreCase>>(keys, numberOf, two);
}
template <bool IgnoreCase>
std::vector<Position> NumberKeys(const ShortTexts& keys, Positions& numberOf, Halves two) {
    return NumberKeys<CodeNumbers<IgnoreCase>>(keys, numberOf, two);
}

template <bool IgnoreCase, class Keys> KeyGroups GroupByKey(const Keys& keys, bool descending, Halves two) {
    const auto n = static_cast<Position>(keys.size());
    Positions numberOf(static_cast<std::size_t>(n));
    const std::vector<Position> firsts = NumberKeys<IgnoreCase>(keys, numberOf, two);

    // Sort the distinct keys alone, on their first sixteen bytes held as two numbers, and on the
    // whole keys only where those agree. Zero padding keeps the numbers' order right for shorter
    // keys, because a key that is a prefix of another sorts first.
    const auto count = static_cast<Position>(firsts.size());
    struct KeyRef {
        std::uint64_t head;
        std::uint64_t next;
        std::string_view text;
        Position number;
    };
    std::vector<KeyRef> refs(static_cast<std::size_t>(count));
    for (Position k = 0; k < count; ++k) {
        std::string_view key = keys[static_cast<std::size_t>(firsts[k])];
        refs[k] = KeyRef{KeyHead<IgnoreCase>(key, 0), KeyHead<IgnoreCase>(key, 8), key, k};
    }
    auto before = [](const KeyRef& a, const KeyRef& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        return CompareKeys<IgnoreCase>(a.text, b.text) < 0;
    };
    // On two threads the distinct keys are sorted in two halves at once, then merged. No two
    // distinct keys compare equal, so the order is the same either way.
    const auto middle = refs.begin() + static_cast<std::ptrdiff_t>(two ? count / 2 : 0);
    OnTwoThreads(
        two, [&] { std::sort(refs.begin(), middle, before); },
        [&] { std::sort(middle, refs.end(), before); });
    if (middle != refs.begin())
        std::inplace_merge(refs.begin(), middle, refs.end(), before);
    std::vector<Position> rankOf(static_cast<std::size_t>(count));
    for (Position r = 0; r < count; ++r)
        rankOf[refs[r].number] = descending ? count - 1 - r : r;

    // Counting sort by rank keeps each group in ascending position order. On two threads each
    // half of the positions is counted and placed apart: the first half's members of a group go
    // to its front, the second half's after them.
    KeyGroups groups;
    groups.rank = std::move(numberOf);
    const Position half = two ? n / 2 : n;
    std::vector<Position> firstNext(static_cast<std::size_t>(count), 0);
    std::vector<Position> secondNext(static_cast<std::size_t>(count), 0);
    auto countRanks = [&](Position from, Position to, std::vector<Position>& counts) {
        for (Position p = from; p < to; ++p) {
            groups.rank[p] = rankOf[groups.rank[p]];
            ++counts[groups.rank[p]];
        }
    };
    OnTwoThreads(
        two, [&] { countRanks(0, half, firstNext); }, [&] { countRanks(half, n, secondNext); });
    groups.groupEnd.resize(static_cast<std::size_t>(count));
    Position end = 0;
    for (Position c = 0; c < count; ++c) {
        const Position inFirst = firstNext[c];
        firstNext[c] = end;
        end += inFirst;
        const Position inSecond = secondNext[c];
        secondNext[c] = end;
        end += inSecond;
        groups.groupEnd[c] = end;
    }
    groups.members.resize(static_cast<std::size_t>(n));
    auto place = [&](Position from, Position to, std::vector<Position>& next) {
        for (Position p = from; p < to; ++p)
            groups.members[next[groups.rank[p]]++] = p;
    };
    OnTwoThreads(
        two, [&] { place(0, half, firstNext); }, [&] { place(half, n, secondNext); });
    return groups;
}

// Up to this many distinct keys (a catalogue's recency codes), smaller entries are counted without
// a tree.
constexpr Position kFewRanks = 64;

// For the positions [from, to): smaller[p] = the entries before p, from `from` on, whose rank is
// below rank[p], plus below[rank[p]] when `below` is given. The counts for every rank are kept at
// once: an entry adds one to those of all ranks above its own, in one pass over a few words with
// no branch, and is counted with one read. A tree would take fewer steps, but steps whose number
// changes from entry to entry, which the processor guesses wrong at nearly every entry.
void CountSmallerAmongFew(const Position* rank, Position from, Position to,
                          const std::vector<Position>& below, Position* smaller) {
    alignas(16) Position seen[kFewRanks] = {};
    for (std::size_t r = 0; r < below.size() && r < kFewRanks; ++r)
        seen[r] = below[r];
    for (Position p = from; p < to; ++p) {
        const Position r = rank[p];
        smaller[p] = seen[r];
        for (Position k = 0; k < kFewRanks; ++k)
            seen[k] += k > r ? 1 : 0;
    }
}

// The arrangement the exchange sort leaves: element t of the result is the position whose entry
// ends at t. The groups are listed in the order the sort puts them.
Positions ExchangeSortArrangement(const KeyGroups& groups, Halves two) {
    const auto n = static_cast<Position>(groups.members.size());
    const auto count = static_cast<Position>(groups.groupEnd.size());
    // smallerBefore[p]: entries before p whose group comes earlier. The first half of the
    // positions is counted on one thread; the second on another, which adds what the first half
    // holds below each rank (counted there in one pass, without the tree).
    Positions smallerBefore(static_cast<std::size_t>(n));
    const Position half = n / 2;
    auto countSmaller = [&](Position from, Position to, const std::vector<Position>& below) {
        if (count <= kFewRanks) {
            CountSmallerAmongFew(groups.rank.data(), from, to, below, smallerBefore.data());
            return;
        }
        FenwickTree seen;
        seen.Reset(count, false);
        for (Position p = from; p < to; ++p) {
            const Position r = groups.rank[p];
            smallerBefore[p] = seen.CountBefore(r) + (below.empty() ? 0 : below[r]);
            seen.Add(r, 1);
        }
    };
    OnTwoThreads(
        two, [&] { countSmaller(0, half, {}); },
        [&] {
            std::vector<Position> below(static_cast<std::size_t>(count) + 1, 0);
            for (Position p = 0; p < half; ++p)
                ++below[groups.rank[p] + 1];
            for (Position r = 0; r < count; ++r)
                below[r + 1] += below[r];
            countSmaller(half, n, below);
        });

    // The groups are replayed apart from one another, half of them on each thread.
    Positions arranged(static_cast<std::size_t>(n));
    // The counts of a group's members lie all over smallerBefore: those of the members a little
    // further on (in this group or the next ones) are asked for ahead.
    constexpr Position kAhead = 16;
    auto replayGroups = [&](Position fromGroup, Position toGroup) {
        std::vector<Position> gaps;
        GroupReplay replay;
        const Position stop = toGroup > fromGroup ? groups.groupEnd[toGroup - 1] : 0;
        for (Position c = fromGroup; c < toGroup; ++c) {
            // Every entry of an earlier group is smaller, so the group starts at `begin`.
            Position begin = c > 0 ? groups.groupEnd[c - 1] : 0;
            Position m = groups.groupEnd[c] - begin;
            const Position* members = groups.members.data() + begin;
            gaps.resize(static_cast<std::size_t>(m));
            for (Position j = 0; j < m; ++j) {
                if (begin + j + kAhead < stop)
                    __builtin_prefetch(smallerBefore.data() + members[j + kAhead]);
                if (j > 0)
                    gaps[j - 1] = smallerBefore[members[j]] - smallerBefore[members[j - 1]];
            }
            gaps[m - 1] = begin - smallerBefore[members[m - 1]];
            replay.Arrange(members, gaps.data(), m, arranged.data() + begin);
        }
    };
    const Position split = HalfwayGroup(groups.groupEnd, n);
    OnTwoThreads(
        two, [&] { replayGroups(0, split); }, [&] { replayGroups(split, count); });
    return arranged;
}

// The run-opener pass on the name-sorted arrangement, block of equal names by block (the blocks
// [fromBlock, toBlock)).
void BringRunOpenersForward(const CatalogueIndex& index, const KeyGroups& names, Positions& arranged,
                            Position fromBlock, Position toBlock) {
    // Per block: the places that hold a 0 or a 1, the entries with startsRun 1 and those with 0, each
    // in order, and for each 0 the run openers before it. Whether an entry opens a run is as good
    // as random, so each is sorted into the lists without a branch: it is written to both, and
    // only the list it belongs to counts it.
    Positions slots, openers, others, openersBefore, othersOrder;
    std::vector<Position> gaps; // run openers between each 0 and the next (after the last: to the end)
    GroupReplay replay;
    constexpr Position kAhead = 16;
    const Position stop = toBlock > fromBlock ? names.groupEnd[toBlock - 1] : 0;
    for (Position block = fromBlock; block < toBlock; ++block) {
        const Position begin = block > 0 ? names.groupEnd[block - 1] : 0;
        const Position end = names.groupEnd[block];
        const auto size = static_cast<std::size_t>(end - begin);
        slots.resize(size);
        openers.resize(size);
        others.resize(size);
        openersBefore.resize(size);
        std::size_t slotCount = 0;
        std::size_t openerCount = 0;
        std::size_t otherCount = 0;
        for (Position t = begin; t < end; ++t) {
            if (t + kAhead < stop) // the run flags lie all over their column
                __builtin_prefetch(index.startsRun.data() + arranged[t + kAhead]);
            const Position entry = arranged[t];
            const std::int32_t opens = index.startsRun[entry];
            const bool isOpener = opens == 1;
            const bool isOther = opens == 0;
            openers[openerCount] = entry;
            others[otherCount] = entry;
            openersBefore[otherCount] = static_cast<Position>(openerCount);
            slots[slotCount] = t;
            openerCount += isOpener;
            otherCount += isOther;
            slotCount += isOpener || isOther;
        }
        if (otherCount == 0 || openerCount == 0)
            continue;
        gaps.resize(otherCount);
        for (std::size_t j = 0; j + 1 < otherCount; ++j)
            gaps[j] = openersBefore[j + 1] - openersBefore[j];
        gaps[otherCount - 1] = static_cast<Position>(openerCount) - openersBefore[otherCount - 1];
        othersOrder.resize(otherCount);
        replay.Arrange(others.data(), gaps.data(), static_cast<Position>(otherCount), othersOrder.data());
        std::size_t s = 0;
        for (std::size_t k = 0; k < openerCount; ++k)
            arranged[slots[s++]] = openers[k];
        for (std::size_t k = 0; k < otherCount; ++k)
            arranged[slots[s++]] = othersOrder[k];
    }
}

// Puts the columns in the arranged order, about half of the work on each of two threads: a column
// costs about as much for its scattered reads as for its bytes, so the performers (16 bytes per
// entry) go with the two small columns, and the codes (11) with the offsets (8).
void ApplyArrangement(CatalogueIndex& index, const Positions& arranged, Halves two) {
    OnTwoThreads(
        two,
        [&] {
            index.performer.Arrange(arranged);
            Rearrange(index.fileNumber, arranged);
            Rearrange(index.startsRun, arranged);
        },
        [&] {
            index.recencyCode.Arrange(arranged);
            Rearrange(index.offset, arranged);
        });
}

} // namespace

void SortIndexByName(CatalogueIndex& index, int threads) {
    const Halves two = HalvesFor(index.performer.size(), threads);
    KeyGroups names = GroupByKey<false>(index.performer, false, two);
    Positions arranged = ExchangeSortArrangement(names, two);
    const auto blocks = static_cast<Position>(names.groupEnd.size());
    const Position split = HalfwayGroup(names.groupEnd, index.Count());
    OnTwoThreads(
        two, [&] { BringRunOpenersForward(index, names, arranged, 0, split); },
        [&] { BringRunOpenersForward(index, names, arranged, split, blocks); });
    ApplyArrangement(index, arranged, two);
}

void SortIndexByRecency(CatalogueIndex& index, int threads) {
    const Halves two = HalvesFor(index.recencyCode.size(), threads);
    ApplyArrangement(index, ExchangeSortArrangement(GroupByKey<true>(index.recencyCode, true, two), two),
                     two);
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
