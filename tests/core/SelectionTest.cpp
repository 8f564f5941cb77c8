/*
 * Holds the selection to exact results: the parsing of durations, the running totals, removal,
 * sorting, the capacity limits and the kind given to a loaded file. The tests build their own
 * selections and share no state, so they can run in any order. Where a bulk operation has a plain
 * step-by-step equivalent, both get the same pseudo-random entries and must end up identical, down
 * to the float totals and the order of equal songs. The seeds are fixed, so a failure repeats on
 * the next run.
 */
#include "selection/Selection.h"

#include "base/RunTime.h"
#include "selection/SelectionKind.h"
#include "selection/SelectionSort.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zv {
namespace {

// The colon is not looked for; only the positions count. "4:5" gives minutes from "4:" and seconds
// from ":5", so 4 * 60 + 0 = 240. A single character serves as both: "7" is 7 * 60 + 7 = 427. In
// "1:02:03" the middle part is ignored, which leaves 60 + 3 = 63. Seconds above 59 are not
// refused: "99:99" is 5940 + 99 = 6039.
TEST(ParseDuration, ReadsMinutesFromTheFirstAndSecondsFromTheLastTwoCharacters) {
    struct Case {
        const char* text;
        std::int32_t seconds;
    } cases[] = {
        {"4:35", 275}, {"12:05", 725},  {"03:45", 225}, {"4:5", 240},   {"7", 427},
        {"", 0},       {"1:02:03", 63}, {"ab:cd", 0},   {" 4:35", 275}, {"99:99", 6039},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDuration(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(Selection, TotalsRunInSinglePrecisionAndAreZeroedOnlyByClear) {
    Selection s;
    const float sizes[] = {3.578125f, 0.1f, 4.7f, 1234.567f, 0.3f};
    float expected = 0.0f;
    for (float mb : sizes) {
        s.Append("P", std::to_string(mb), "c", "k", mb, 61);
        // Rounded back to float after every addition. Adding everything up in double and rounding
        // once at the end could give a different last digit, and the comparison below is exact.
        expected = static_cast<float>(static_cast<double>(mb) + static_cast<double>(expected));
    }
    EXPECT_EQ(s.TotalMb(), expected);
    EXPECT_EQ(s.TotalSeconds(), 5 * 61);

    // Removing the large entry leaves the running value, which is not a fresh sum of the rest.
    s.Remove(3);
    expected = static_cast<float>(static_cast<double>(expected) - static_cast<double>(1234.567f));
    EXPECT_EQ(s.TotalMb(), expected);
    float fresh = 0.0f;
    for (std::int32_t i = 0; i < s.Count(); ++i)
        fresh += s.SizeMb(i);
    // While the total stood above 1024, neighbouring floats were about 0.00012 apart, so finer
    // digits of the small sizes were rounded away. Subtracting the large size does not bring them
    // back.
    EXPECT_NE(s.TotalMb(), fresh);
    EXPECT_EQ(s.TotalSeconds(), 4 * 61);

    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.TotalMb(), 0.0f);
    // Needed besides the comparison with 0.0f, because -0.0f compares equal to it.
    EXPECT_FALSE(std::signbit(s.TotalMb()));
    EXPECT_EQ(s.TotalSeconds(), 0);
}

TEST(Selection, RemoveAndExchangeMoveEveryColumnTogether) {
    Selection s;
    // Sizes and durations all differ and no two add up to a third, so the totals after a removal
    // show which entry's values were subtracted.
    s.Append("A", "a", "c0", "k0", 1.0f, 10);
    s.Append("B", "b", "c1", "k1", 2.0f, 20);
    s.Append("C", "c", "c2", "k2", 4.0f, 40);
    s.Exchange(0, 2);
    EXPECT_EQ(s.Performer(0), "C");
    EXPECT_EQ(s.Title(0), "c");
    EXPECT_EQ(s.RecencyCode(0), "c2");
    EXPECT_EQ(s.SongKey(0), "k2");
    EXPECT_EQ(s.SizeMb(0), 4.0f);
    EXPECT_EQ(s.DurationSeconds(0), 40);
    // The moved entry takes its own size and duration with it when removed.
    s.Remove(0);
    // Of 7 MB and 70 s, the removed C takes 4 MB and 40 s, leaving 3 and 30.
    EXPECT_EQ(s.TotalMb(), 3.0f);
    EXPECT_EQ(s.TotalSeconds(), 30);
    EXPECT_EQ(s.Performer(0), "B");
    EXPECT_EQ(s.Performer(1), "A");
}

TEST(Selection, RemovingMarkedEntriesAtOnceEqualsRemovingThemOneByOneFromTheEnd) {
    Selection once, oneByOne;
    std::vector<bool> marked;
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps around at 32 bits by definition, so the sequence is the same on
    // every platform.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 500; ++i) {
        float mb = static_cast<float>(next() % 100000) / 7.0f;
        auto seconds = static_cast<std::int32_t>(next() % 600);
        once.Append("P", std::to_string(i), "c", std::to_string(i), mb, seconds);
        oneByOne.Append("P", std::to_string(i), "c", std::to_string(i), mb, seconds);
        marked.push_back(next() % 3 == 0);
    }
    once.RemoveMarked(marked);
    // Going from the end keeps the positions still to be visited valid, since a removal shifts
    // only the entries after it. It also fixes the order of the float subtractions, on which the
    // last digits of the total depend.
    for (std::int32_t j = oneByOne.Count() - 1; j >= 0; --j) {
        if (marked[static_cast<std::size_t>(j)])
            oneByOne.Remove(j);
    }
    ASSERT_EQ(once.Count(), oneByOne.Count());
    for (std::int32_t i = 0; i < once.Count(); ++i) {
        ASSERT_EQ(once.SongKey(i), oneByOne.SongKey(i));
        ASSERT_EQ(once.SizeMb(i), oneByOne.SizeMb(i));
    }
    EXPECT_EQ(once.TotalMb(), oneByOne.TotalMb());
    EXPECT_EQ(once.TotalSeconds(), oneByOne.TotalSeconds());
}

// The sort as the program has always done it, exchange by exchange.
void ExchangeSort(Selection& s) {
    // This sort is not stable, and its order of equal songs is part of the expected result. With
    // B1, B2, A, the exchange of B1 and A gives A, B2, B1, and the equal pair then stays reversed.
    // A stable sort would leave B1 first. The bound i + 1 < Count() also covers an empty
    // selection.
    for (std::int32_t i = 0; i + 1 < s.Count(); ++i) {
        for (std::int32_t j = i + 1; j < s.Count(); ++j) {
            int byPerformer = CompareBytes(s.Performer(i), s.Performer(j));
            if (byPerformer > 0 || (byPerformer == 0 && CompareBytes(s.Title(i), s.Title(j)) > 0))
                s.Exchange(i, j);
        }
    }
}

TEST(SelectionSort, LeavesExactlyTheOrderOfTheExchangeSort) {
    // Short texts over a few bytes (NUL, capital and small letters, a high byte) give many equal
    // pairs and many texts that are prefixes of others.
    const std::string alphabet("\0Aab\xe8", 5);
    std::uint32_t seed = 2024;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // Texts of zero to two characters: 1 + 5 + 25 = 31 different ones at most. The shift drops the
    // generator's lowest bits, which repeat after very short periods.
    auto text = [&] {
        std::string t;
        for (std::uint32_t n = next() % 3; n > 0; --n)
            t.push_back(alphabet[(next() >> 8) % alphabet.size()]);
        return t;
    };
    for (int round = 0; round < 400; ++round) {
        Selection fast, slow;
        // From 0 to 39 entries, so empty and single-entry selections come up too.
        auto count = static_cast<int>(next() % 40);
        for (int i = 0; i < count; ++i) {
            std::string performer = text(), title = text();
            fast.Append(performer, title, "c", std::to_string(i), static_cast<float>(i), i);
            slow.Append(performer, title, "c", std::to_string(i), static_cast<float>(i), i);
        }
        fast.Reorder(SelectionSortOrder(fast));
        ExchangeSort(slow);
        for (std::int32_t i = 0; i < count; ++i) {
            // The key is the position at which the song was appended, so it tells apart entries
            // whose performer and title are equal.
            ASSERT_EQ(fast.SongKey(i), slow.SongKey(i)) << "round " << round << " position " << i;
            ASSERT_EQ(fast.DurationSeconds(i), slow.DurationSeconds(i));
        }
    }
}

TEST(Selection, ContainsComparesPerformerAndTitleExactly) {
    Selection s;
    s.Append("ABBA", "SOS", "c", "k", 1.0f, 1);
    EXPECT_TRUE(s.Contains("ABBA", "SOS"));
    EXPECT_FALSE(s.Contains("Abba", "SOS"));
    EXPECT_FALSE(s.Contains("ABBA", "SOS "));
    EXPECT_FALSE(s.Contains("ABBA", "Waterloo"));
}

// A selection whose totals are the given values.
Selection WithTotals(float mb, std::int32_t seconds, int count = 1) {
    // The filler entries weigh nothing and only raise the count; the last one carries both totals.
    // A count below 1 still gives one entry.
    Selection s;
    for (int i = 0; i + 1 < count; ++i)
        s.Append("P", std::to_string(i), "c", "k", 0.0f, 0);
    s.Append("P", "last", "c", "k", mb, seconds);
    return s;
}

// The limit applies to the total with the new song included, and reaching it exactly is still
// allowed: 685 + 5 = 690 MB for kind 1, 630 + 5 = 635 MB for kind 0, 3600 + 720 = 4320 s for kind
// 2 and 4000 + 680 = 4680 s for kind 3.
TEST(CheckCapacity, TriggersOnlyStrictlyAboveTheLimitOfTheKind) {
    struct Case {
        std::int32_t kind;
        float totalMb;
        std::int32_t totalSeconds;
        float songMb;
        std::int32_t songSeconds;
        bool over;
    } cases[] = {
        {1, 685.0f, 0, 5.0f, 0, false},         {1, 685.0f, 0, 5.01f, 0, true},
        {0, 630.0f, 0, 5.0f, 0, false},         {0, 630.0f, 0, 5.01f, 0, true},
        {2, 0.0f, 3600, 0.0f, 720, false},      {2, 0.0f, 3600, 0.0f, 721, true},
        {3, 0.0f, 4000, 0.0f, 680, false},      {3, 0.0f, 4000, 0.0f, 681, true},
        {2, 900.0f, 0, 100.0f, 0, false},       // size plays no part in a duration rule
        {1, 0.0f, 999999, 0.0f, 999999, false}, // nor duration in a size rule
    };
    for (const Case& c : cases) {
        Selection s = WithTotals(c.totalMb, c.totalSeconds);
        EXPECT_EQ(CheckCapacity(c.kind, s, c.songMb, c.songSeconds), c.over)
            << "kind " << c.kind << " total " << c.totalMb << " MB " << c.totalSeconds << " s";
    }
}

// With 999 songs in, one more fits whatever its size or length; with 1000 in, even a song of no
// size is refused.
TEST(CheckCapacity, HardDiskCountsOnlyTheSongsAlreadyIn) {
    EXPECT_FALSE(CheckCapacity(9, WithTotals(0.0f, 0, 999), 5000.0f, 99999));
    EXPECT_TRUE(CheckCapacity(9, WithTotals(0.0f, 0, 1000), 0.0f, 0));
}

// The figures in these texts are not the limits that trigger the question, except for kind 9. Kind
// 1 says 700 MB but asks above 690, and kind 2 says 74 minutes but asks above 72, so a change to
// one does not carry over to the other.
TEST(CheckCapacity, PromptsNameTheMediumOfTheKind) {
    EXPECT_EQ(CapacityPrompt(0),
              "Velicina izbora je presla 640 MB ! Da li zelite da zapocnete formiranje novog izbora ?");
    EXPECT_EQ(CapacityPrompt(1),
              "Velicina izbora je presla 700 MB ! Da li zelite da zapocnete formiranje novog izbora ?");
    EXPECT_EQ(CapacityPrompt(2), "Trajanje pesama  izbora je preslo 74 minuta ! Da li zelite da zapocnete "
                                 "formiranje novog izbora ?");
    EXPECT_EQ(CapacityPrompt(3), "Trajanje pesama  izbora je preslo 80 minuta ! Da li zelite da zapocnete "
                                 "formiranje novog izbora ?");
    EXPECT_EQ(CapacityPrompt(9), "Broj pesama u izboru ne moze biti veci od 1000 ! Da li zelite da "
                                 "zapocnete formiranje novog izbora ?");
}

// Without a kind in the file the value is ignored, even a known one such as 0. The song count then
// decides, as it does for unknown values: up to 30 songs give kind 3, from 31 on kind 1.
TEST(KindOfLoadedFile, TakesKnownKindsAndOtherwiseCountsTheSongLines) {
    struct Case {
        bool hasKind;
        std::int32_t value;
        std::int32_t songs;
        std::int32_t kind;
    } cases[] = {
        {true, 0, 100, 0}, {true, 2, 100, 2}, {true, 9, 5, 9},   {true, 6, 31, 1},  {true, 6, 30, 3},
        {true, 4, 0, 3},   {true, -1, 40, 1}, {false, 0, 30, 3}, {false, 0, 31, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOfLoadedFile(c.hasKind, c.value, c.songs), c.kind)
            << c.hasKind << " " << c.value << " " << c.songs;
}

} // namespace
} // namespace zv
