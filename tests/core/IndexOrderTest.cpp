#include "catalogue/IndexOrder.h"

#include "base/RunTime.h"
#include "catalogue/GroupReplay.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zv {
namespace {

struct Row {
    std::string performer;
    std::string code;
    std::int32_t startsRun;
};

// An index whose offsets are the original positions, so that every entry can be told apart.
CatalogueIndex IndexOf(const std::vector<Row>& rows) {
    CatalogueIndex index;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        index.Append(rows[i].performer, rows[i].code, i, static_cast<std::int32_t>(i % 3), rows[i].startsRun);
    }
    return index;
}

std::string Describe(const CatalogueIndex& index) {
    std::string text;
    for (std::int32_t i = 0; i < index.Count(); ++i) {
        text += std::string(index.performer[i]) + "/" + std::string(index.recencyCode[i]) + "/" +
                std::to_string(index.startsRun[i]) + "@" + std::to_string(index.offset[i]) + " ";
    }
    return text;
}

bool SameIndex(const CatalogueIndex& a, const CatalogueIndex& b) {
    return a.performer == b.performer && a.recencyCode == b.recencyCode && a.offset == b.offset &&
           a.fileNumber == b.fileNumber && a.startsRun == b.startsRun;
}

// The fast orders run on one thread and on three (more threads than entries, for the shortest).
const std::vector<std::size_t> kOneAndThreeThreads = {1, 3};

// Runs the fast order, on each number of threads given, and the exchange procedure that defines it
// on copies of the index; reports the input on any difference in any column.
template <class Fast, class Slow>
::testing::AssertionResult OrdersAgree(const CatalogueIndex& input, Fast fast, Slow slow,
                                       const std::vector<std::size_t>& threadCounts) {
    CatalogueIndex expected = input;
    slow(expected);
    for (std::size_t threads : threadCounts) {
        CatalogueIndex actual = input;
        fast(actual, threads);
        if (!SameIndex(expected, actual)) {
            return ::testing::AssertionFailure()
                   << "\n on " << threads << " threads\n input:    " << Describe(input)
                   << "\n expected: " << Describe(expected) << "\n actual:   " << Describe(actual);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NameOrderAgrees(const CatalogueIndex& input,
                                           const std::vector<std::size_t>& threads = kOneAndThreeThreads) {
    return OrdersAgree(input, SortIndexByName, ExchangeSortIndexByName, threads);
}

::testing::AssertionResult RecencyOrderAgrees(const CatalogueIndex& input,
                                              const std::vector<std::size_t>& threads = kOneAndThreeThreads) {
    return OrdersAgree(input, SortIndexByRecency, ExchangeSortIndexByRecency, threads);
}

// The exhaustive tests start threads only for the shortest indexes: thread starts would cost
// minutes over all of them.
std::vector<std::size_t> ThreadsForLength(int length) {
    return length <= 4 ? kOneAndThreeThreads : std::vector<std::size_t>{1};
}

template <class Texts> std::vector<std::string> Strings(const Texts& column) {
    return std::vector<std::string>(column.begin(), column.end());
}

std::vector<std::string> Column(const CatalogueIndex& index, bool performers) {
    return performers ? Strings(index.performer) : Strings(index.recencyCode);
}

// Calls visit with every sequence of `length` digits below `base`.
template <class Visit> void ForEachSequence(int length, int base, Visit visit) {
    std::vector<int> digits(static_cast<std::size_t>(length), 0);
    for (;;) {
        visit(digits);
        int k = 0;
        while (k < length && ++digits[k] == base)
            digits[k++] = 0;
        if (k == length)
            return;
    }
}

TEST(IndexOrder, CasesOfTheProgramsBehaviour) {
    struct Case {
        const char* what;
        std::vector<Row> input;
        bool byName;
        std::vector<Row> expected;
    } cases[] = {
        {"names compare as bytes, run openers first in each block",
         {{"Bora", "x", 1}, {"Ana", "y", 0}, {"Ana", "x", 1}, {"ana", "z", 1}, {"Ana", "z", 0}},
         true,
         {{"Ana", "x", 1}, {"Ana", "y", 0}, {"Ana", "z", 0}, {"Bora", "x", 1}, {"ana", "z", 1}}},
        {"equal codes: B stays before D, C now before A",
         {{"A", "1", 1}, {"B", "2", 1}, {"C", "1", 1}, {"D", "2", 1}},
         false,
         {{"B", "2", 1}, {"D", "2", 1}, {"C", "1", 1}, {"A", "1", 1}}},
        {"run-opener pass reverses the two further groups",
         {{"A", "first", 0}, {"A", "p", 1}, {"A", "second", 0}, {"A", "q", 1}},
         true,
         {{"A", "p", 1}, {"A", "q", 1}, {"A", "second", 0}, {"A", "first", 0}}},
        {"codes fold A-Z only: 'A' is 'a', which sorts after '['",
         {{"P", "[", 1}, {"Q", "A", 1}, {"R", "a", 1}},
         false,
         {{"Q", "A", 1}, {"R", "a", 1}, {"P", "[", 1}}},
        {"codes fold A-Z only: bytes above 127 are not folded",
         {{"P", "\xC8", 1}, {"Q", "\xE8", 1}, {"R", "\xC8", 1}, {"S", "\xD0", 1}},
         false,
         {{"Q", "\xE8", 1}, {"S", "\xD0", 1}, {"R", "\xC8", 1}, {"P", "\xC8", 1}}},
        {"names compare as unsigned bytes; a prefix is the smaller",
         {{"\xC8ola", "x", 1}, {"Zdravko", "x", 1}, {"Ana", "x", 1}, {"An", "x", 1}, {"", "x", 1}},
         true,
         {{"", "x", 1}, {"An", "x", 1}, {"Ana", "x", 1}, {"Zdravko", "x", 1}, {"\xC8ola", "x", 1}}},
        {"empty index", {}, true, {}},
        {"empty index by recency", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueIndex index = IndexOf(c.input);
        EXPECT_TRUE(c.byName ? NameOrderAgrees(index) : RecencyOrderAgrees(index));
        (c.byName ? SortIndexByName : SortIndexByRecency)(index, 1);
        CatalogueIndex expected = IndexOf(c.expected);
        EXPECT_EQ(Column(index, true), Column(expected, true));
        EXPECT_EQ(Column(index, false), Column(expected, false));
        EXPECT_EQ(index.startsRun, expected.startsRun);
    }
}

TEST(IndexOrder, EntriesMoveWholeAcrossAllColumns) {
    CatalogueIndex index = IndexOf({{"B", "1", 1}, {"A", "2", 0}, {"C", "3", 1}});
    index.offset = {700, 800, 900};
    index.fileNumber = {7, 8, 9};
    SortIndexByName(index);
    EXPECT_EQ(Strings(index.performer), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Strings(index.recencyCode), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(index.offset, (std::vector<std::uint64_t>{800, 700, 900}));
    EXPECT_EQ(index.fileNumber, (std::vector<std::int32_t>{8, 7, 9}));
    EXPECT_EQ(index.startsRun, (std::vector<std::int32_t>{0, 1, 1}));
}

// The build numbers texts that no entry ends up using (a line whose code the run has already, in
// another spelling), and gives equal texts of different runs numbers of their own: neither may
// change the orders.
TEST(IndexOrder, TextsThatNoEntryUsesAndEqualTextsNumberedApartChangeNothing) {
    for (const char* first : {"", "0", "Ana", "zz"}) {
        CatalogueIndex index;
        index.performer.AddText(first);
        index.recencyCode.AddText(first);
        const TextColumn::Number ana = index.performer.AddText("Ana");
        const TextColumn::Number two = index.recencyCode.AddText("2");
        index.Append(ana, two, 0, 0, 1);
        index.Append("Bora", "1", 1, 0, 1);
        index.performer.AddText("Ceca");
        index.recencyCode.AddText("3");
        index.Append("Ana", "2", 2, 0, 0); // the same texts as entry 0, numbered apart
        index.Append(ana, index.recencyCode.AddText("1"), 3, 0, 1);
        index.performer.AddText("Dara");
        index.recencyCode.AddText("9");
        EXPECT_TRUE(NameOrderAgrees(index)) << first;
        EXPECT_TRUE(RecencyOrderAgrees(index)) << first;
    }
}

// Every arrangement of up to eight entries over three names, with every pattern of run openers
// up to seven entries and a spread of patterns at eight.
TEST(IndexOrder, NameOrderMatchesOnEveryShortIndex) {
    const std::string names[] = {"Ana", "Bora", "ana"};
    for (int length = 0; length <= 8; ++length) {
        ForEachSequence(length, 3, [&](const std::vector<int>& keys) {
            const int patterns = 1 << length;
            for (int bits = 0; bits < patterns; bits += length <= 7 ? 1 : 37) {
                std::vector<Row> rows;
                for (int i = 0; i < length; ++i)
                    rows.push_back({names[keys[i]], "c", (bits >> i) & 1});
                ASSERT_TRUE(NameOrderAgrees(IndexOf(rows), ThreadsForLength(length)));
            }
        });
    }
}

// Over three codes spelled four ways: "a" and "A" are one code, and "C" sorts after "b" although
// its byte is smaller.
TEST(IndexOrder, RecencyOrderMatchesOnEveryShortIndex) {
    const std::string codes[] = {"a", "A", "b", "C"};
    for (int length = 0; length <= 8; ++length) {
        ForEachSequence(length, 4, [&](const std::vector<int>& keys) {
            std::vector<Row> rows;
            for (int i = 0; i < length; ++i)
                rows.push_back({"P", codes[keys[i]], 1});
            ASSERT_TRUE(RecencyOrderAgrees(IndexOf(rows), ThreadsForLength(length)));
        });
    }
}

// A startsRun that is neither 0 nor 1 is passed over by the run-opener pass and keeps its place.
TEST(IndexOrder, RunOpenerPassLeavesOtherMarksInPlace) {
    ForEachSequence(7, 3, [&](const std::vector<int>& marks) {
        std::vector<Row> rows;
        for (int i = 0; i < 7; ++i)
            rows.push_back({i < 5 ? "A" : "B", "c", marks[i]});
        ASSERT_TRUE(NameOrderAgrees(IndexOf(rows), {1}));
    });
}

enum class Shape { Shuffled, Sorted, Reversed, SortedRuns, RecencyGroups };

// Keys that agree in their first eight bytes or more (and differ at the ninth one way, later the
// other), differ only in case or in bytes above 127, are empty or hold a zero byte: the places
// where a shortcut in comparing would show.
std::vector<std::string> KeyPool(std::mt19937& random, std::size_t distinct) {
    std::vector<std::string> pool = {"",
                                     std::string("a\0", 2),
                                     "a",
                                     "A",
                                     "Orkestar Boban Markovic",
                                     "Zvezde 80-ih Zapad",
                                     "Zvezde 85-ih Istok",
                                     "Orkestar Bobana",
                                     "Orkestar Boban Markovic ",
                                     "orkestar boban markovic",
                                     "\xC8olakovic",
                                     "\xE8olakovic",
                                     "2023-12",
                                     "2024-01",
                                     "2024-01a",
                                     "2024-01A",
                                     "Zz",
                                     "[x]"};
    std::shuffle(pool.begin(), pool.end(), random);
    std::uniform_int_distribution<int> letter('A', 'z');
    while (pool.size() < distinct) {
        std::string key(1 + random() % 12, ' ');
        for (char& c : key)
            c = static_cast<char>(letter(random));
        pool.push_back(key);
    }
    pool.resize(distinct);
    return pool;
}

std::vector<Row> RandomRows(std::mt19937& random, Shape shape, std::size_t n, std::size_t distinct,
                            bool byName) {
    std::vector<std::string> pool = KeyPool(random, distinct);
    std::vector<std::string> codePool = KeyPool(random, 1 + random() % 6);
    std::vector<Row> rows;
    if (shape == Shape::RecencyGroups) {
        // Runs of a performer as the index build makes them: an opener, then one entry for each
        // further code of the run, with a handful of codes shared by the whole catalogue.
        while (rows.size() < n) {
            std::string performer = pool[random() % pool.size()];
            std::vector<std::string> codes = codePool;
            std::shuffle(codes.begin(), codes.end(), random);
            std::size_t groups = 1 + random() % codes.size();
            for (std::size_t g = 0; g < groups && rows.size() < n; ++g)
                rows.push_back({performer, codes[g], g == 0 ? 1 : 0});
        }
        return rows;
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::string key = pool[random() % pool.size()];
        std::string other = (byName ? codePool : pool)[random() % (byName ? codePool.size() : pool.size())];
        rows.push_back({byName ? key : other, byName ? other : key, static_cast<std::int32_t>(random() % 2)});
    }
    auto less = [byName](const Row& a, const Row& b) {
        return byName ? CompareBytes(a.performer, b.performer) < 0 : CompareNoCase(a.code, b.code) > 0;
    };
    if (shape == Shape::Sorted) {
        std::stable_sort(rows.begin(), rows.end(), less);
    } else if (shape == Shape::Reversed) {
        std::stable_sort(rows.begin(), rows.end(), less);
        std::reverse(rows.begin(), rows.end());
    } else if (shape == Shape::SortedRuns) {
        std::size_t runs = 2 + random() % 5;
        for (std::size_t r = 0; r < runs; ++r)
            std::stable_sort(rows.begin() + r * n / runs, rows.begin() + (r + 1) * n / runs, less);
    }
    return rows;
}

TEST(IndexOrder, BothOrdersMatchOnRandomIndexes) {
    std::mt19937 random(20261213);
    const Shape shapes[] = {Shape::Shuffled, Shape::Sorted, Shape::Reversed, Shape::SortedRuns,
                            Shape::RecencyGroups};
    for (int round = 0; round < 600; ++round) {
        for (Shape shape : shapes) {
            std::size_t n = 1 + random() % 160;
            // Few distinct keys (long blocks of equal ones) as often as many.
            std::size_t distinct = round % 2 == 0 ? 1 + random() % 4 : 1 + random() % n;
            bool byName = round % 4 < 2;
            CatalogueIndex index = IndexOf(RandomRows(random, shape, n, distinct, byName));
            SCOPED_TRACE("round " + std::to_string(round) + ", shape " +
                         std::to_string(static_cast<int>(shape)));
            ASSERT_TRUE(NameOrderAgrees(index));
            ASSERT_TRUE(RecencyOrderAgrees(index));
        }
    }
}

// The commands alternate: each order starts from what the other one left.
TEST(IndexOrder, AlternatingOrdersMatch) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        CatalogueIndex fast =
            IndexOf(RandomRows(random, Shape::RecencyGroups, 1 + random() % 300, 1 + random() % 40, true));
        CatalogueIndex slow = fast;
        const std::size_t threads = 1 + round % 4;
        for (int step = 0; step < 4; ++step) {
            if (step % 2 == 0) {
                SortIndexByRecency(fast, threads);
                ExchangeSortIndexByRecency(slow);
            } else {
                SortIndexByName(fast, threads);
                ExchangeSortIndexByName(slow);
            }
            ASSERT_TRUE(SameIndex(fast, slow))
                << "round " << round << ", step " << step << ", " << threads << " threads";
        }
    }
}

// Long blocks of one name or one code, where a slip in the replay of many turns would show.
TEST(IndexOrder, LongBlocksOfEqualKeysMatch) {
    std::mt19937 random(99);
    for (int round = 0; round < 20; ++round) {
        std::vector<Row> rows;
        const std::size_t n = 1500;
        for (std::size_t i = 0; i < n; ++i) {
            bool common = random() % 8 != 0;
            rows.push_back({common ? "Razni izvodjaci" : "Ana",
                            common ? "2024" : std::to_string(random() % 3000),
                            static_cast<std::int32_t>(random() % 3 == 0)});
        }
        CatalogueIndex index = IndexOf(rows);
        ASSERT_TRUE(NameOrderAgrees(index)) << "round " << round;
        ASSERT_TRUE(RecencyOrderAgrees(index)) << "round " << round;
    }
}

// The group rule played out literally, list and all.
std::vector<std::int32_t> TurnedList(const std::vector<std::int32_t>& gaps) {
    std::vector<std::int32_t> list;
    for (std::int32_t j = 1; j <= static_cast<std::int32_t>(gaps.size()); ++j) {
        list.push_back(j - 1);
        std::rotate(list.begin(), list.begin() + gaps[j - 1] % j, list.end());
    }
    return list;
}

// A group's order, on turns short and long: long turns (many smaller keys between equal ones) are
// more than indexes small enough for the exchange sort reach.
TEST(IndexOrder, AGroupsOrderFollowsTheRule) {
    auto groupOrder = [](const std::vector<std::int32_t>& gaps) {
        const auto m = static_cast<std::int32_t>(gaps.size());
        std::vector<std::int32_t> members(gaps.size());
        for (std::int32_t j = 0; j < m; ++j)
            members[j] = j;
        std::vector<std::int32_t> order(gaps.size());
        order::GroupReplay().Arrange(members.data(), gaps.data(), m, order.data());
        return order;
    };
    std::mt19937 random(4);
    for (int round = 0; round < 400; ++round) {
        const std::size_t m = round < 40 ? static_cast<std::size_t>(round) : 1 + random() % 700;
        const std::uint32_t spread = round % 3 == 0 ? 3 : round % 3 == 1 ? 40 : 1000000;
        std::vector<std::int32_t> gaps(m);
        for (std::int32_t& g : gaps)
            g = random() % 4 == 0 ? 0 : static_cast<std::int32_t>(random() % spread);
        std::vector<std::int32_t> expected = TurnedList(gaps);
        ASSERT_EQ(groupOrder(gaps), expected) << "round " << round;
    }
}

} // namespace
} // namespace zv
