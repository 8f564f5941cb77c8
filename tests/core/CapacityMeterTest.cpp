// How much of its medium a selection uses, as the meter shows it, held against the capacity rule
// itself: the meter's remaining amount is exactly what the next song may take without the
// question, at the limits, past them and for a code that names no kind.

#include "selection/SelectionKind.h"
#include "tests/core/SelectionFixture.h"

#include <cmath>
#include <limits>

namespace zv {
namespace {

// A selection of count entries whose totals are the given ones (the first entry carries them).
Selection Holding(std::int32_t count, float totalMb, std::int32_t totalSeconds) {
    Selection s;
    for (std::int32_t i = 0; i < count; ++i)
        s.Append("P", std::to_string(i), "c", "k", i == 0 ? totalMb : 0.0f, i == 0 ? totalSeconds : 0);
    return s;
}

// A selection of a kind with these totals, named for the trace.
struct Filled {
    const char* what;
    std::int32_t kind;
    std::int32_t count;
    float totalMb;
    std::int32_t totalSeconds;
    Selection Make() const { return Holding(count, totalMb, totalSeconds); }
};

// The song amounts just around what the meter says is left, each tested against the rule: the
// rule asks exactly when the song's amount is above the remaining amount. Sizes are whole bytes,
// as a list file gives them.
void ExpectTheRuleAgrees(std::int32_t kind, const Selection& s) {
    const CapacityUse use = CapacityUseOf(kind, s);
    const double left = use.Remaining();
    switch (use.unit) {
    case CapacityUnit::kMegabytes: {
        constexpr double kByte = 1.0 / (1024 * 1024);
        const double bytes = std::floor(left / kByte);
        for (double count : {0.0, bytes - 1, bytes, bytes + 1, 10486.0, 5242880.0}) {
            const auto size = static_cast<float>(count * kByte);
            if (count < 0.0)
                continue;
            EXPECT_EQ(CheckCapacity(kind, s, size, 0), static_cast<double>(size) > left)
                << "song of " << size;
        }
        break;
    }
    case CapacityUnit::kSeconds: {
        const auto near = static_cast<std::int32_t>(left);
        for (std::int32_t seconds : {0, near - 1, near, near + 1, 60}) {
            if (seconds < 0)
                continue;
            EXPECT_EQ(CheckCapacity(kind, s, 1000.0f, seconds), seconds > left)
                << "song of " << seconds << " s";
        }
        break;
    }
    case CapacityUnit::kSongs:
        // One song more, whatever its size and duration.
        EXPECT_EQ(CheckCapacity(kind, s, 1000.0f, 9999), 1.0 > left);
        EXPECT_EQ(CheckCapacity(kind, s, 0.0f, 0), 1.0 > left);
        break;
    }
}

TEST(CapacityMeter, TellsWhatIsLeftInTheUnitOfTheKindAndAgreesWithTheRule) {
    struct Case {
        Filled selection;
        CapacityUnit unit;
        double limit;
        std::string text;
        bool nextSongAsks; // the next song of one unit (1 MB, 1 s, one song) asks
    } cases[] = {
        {{"700 MB, empty", 1, 0, 0.0f, 0}, CapacityUnit::kMegabytes, 690, "Jos 690.00 MB", false},
        {{"700 MB, 685 MB", 1, 1, 685.0f, 0}, CapacityUnit::kMegabytes, 690, "Jos 5.00 MB", false},
        {{"700 MB, exactly at the limit", 1, 3, 690.0f, 0},
         CapacityUnit::kMegabytes,
         690,
         "Jos 0.00 MB",
         true},
        {{"700 MB, an uneven total", 1, 7, 600.37f, 0}, CapacityUnit::kMegabytes, 690, "Jos 89.63 MB", false},
        {{"640 MB, exactly at the limit", 0, 1, 635.0f, 0},
         CapacityUnit::kMegabytes,
         635,
         "Jos 0.00 MB",
         true},
        {{"640 MB, over-full (loaded)", 0, 1, 680.0f, 0},
         CapacityUnit::kMegabytes,
         635,
         "Preko za 45.00 MB",
         true},
        {{"74 min, one hour", 2, 1, 0.0f, 3600}, CapacityUnit::kSeconds, 4320, "Jos 12:00", false},
        {{"74 min, 12:30 left", 2, 4, 0.0f, 4320 - 750}, CapacityUnit::kSeconds, 4320, "Jos 12:30", false},
        {{"74 min, exactly at the limit", 2, 1, 0.0f, 4320}, CapacityUnit::kSeconds, 4320, "Jos 0:00", true},
        {{"80 min, empty", 3, 0, 0.0f, 0}, CapacityUnit::kSeconds, 4680, "Jos 78:00", false},
        {{"80 min, over by 65 s", 3, 2, 0.0f, 4745}, CapacityUnit::kSeconds, 4680, "Preko za 1:05", true},
        {{"hard disk, 790 songs", 9, 790, 999.0f, 99999},
         CapacityUnit::kSongs,
         1000,
         "Jos 210 pesama",
         false},
        {{"hard disk, 999 songs", 9, 999, 0.0f, 0}, CapacityUnit::kSongs, 1000, "Jos 1 pesama", false},
        {{"hard disk, 1000 songs", 9, 1000, 0.0f, 0}, CapacityUnit::kSongs, 1000, "Jos 0 pesama", true},
        {{"hard disk, over-full", 9, 1005, 0.0f, 0}, CapacityUnit::kSongs, 1000, "Preko za 5 pesama", true},
        // A code that names no kind is measured as the rule measures it: a 700 MB disc.
        {{"kind 7", 7, 1, 685.0f, 4000}, CapacityUnit::kMegabytes, 690, "Jos 5.00 MB", false},
        {{"kind -1, full", -1, 1, 690.0f, 0}, CapacityUnit::kMegabytes, 690, "Jos 0.00 MB", true},
        // A loaded selection so long that its seconds near the end of 32 bits: the sum does not
        // wrap round to room on the disc.
        {{"74 min, seconds near overflow", 2, 1, 0.0f, std::numeric_limits<std::int32_t>::max() - 10},
         CapacityUnit::kSeconds,
         4320,
         "Preko za 35791321:57",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.what);
        const std::int32_t kind = c.selection.kind;
        const Selection s = c.selection.Make();
        const CapacityUse use = CapacityUseOf(kind, s);
        EXPECT_EQ(use.unit, c.unit);
        EXPECT_EQ(use.limit, c.limit);
        EXPECT_EQ(CapacityText(use), c.text);
        EXPECT_EQ(CheckCapacity(kind, s, 1.0f, 1), c.nextSongAsks);
        ExpectTheRuleAgrees(kind, s);
    }
}

TEST(CapacityMeter, WarnsOnlyAboveNinetyPerCentAndFillsWithinTheBar) {
    struct Case {
        Filled selection;
        bool warns;
        double share;
    } cases[] = {
        {{"700 MB, 90 % exactly", 1, 1, 621.0f, 0}, false, 0.9},
        {{"700 MB, just above 90 %", 1, 1, 621.01f, 0}, true, 621.01f / 690.0},
        {{"hard disk, 900 songs", 9, 900, 0.0f, 0}, false, 0.9},
        {{"hard disk, 901 songs", 9, 901, 0.0f, 0}, true, 0.901},
        {{"74 min, 3888 s (90 %)", 2, 1, 0.0f, 3888}, false, 0.9},
        {{"74 min, 3889 s", 2, 1, 0.0f, 3889}, true, 3889.0 / 4320},
        {{"over-full: the bar is full", 0, 1, 700.0f, 0}, true, 1.0},
        {{"a negative size from a list line: the bar is empty", 1, 1, -5.0f, 0}, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.what);
        const CapacityUse use = CapacityUseOf(c.selection.kind, c.selection.Make());
        EXPECT_EQ(use.NearFull(), c.warns);
        EXPECT_NEAR(use.Share(), c.share, 1e-9);
    }
}

TEST(CapacityMeter, NamesTheMediumOfEachKind) {
    const std::pair<std::int32_t, std::string> names[] = {
        {0, "MP3 CD 640 MB"},   {1, "MP3 CD 700 MB"},         {2, "Audio CD 74 min"},
        {3, "Audio CD 80 min"}, {9, "Hard disk 1000 pesama"}, {4, "MP3 CD 700 MB"},
    };
    for (const auto& [kind, name] : names)
        EXPECT_EQ(MediumName(kind), name) << kind;
}

// The document tells the meter what the capacity rule sees, from start-up on.
class DocumentCapacity : public test::SelectionFixture {
protected:
    // Answers the capacity question with No and notes what the meter showed as it was asked.
    struct MeterAtQuestion : IUserDialogs {
        const test::FakeCapacityMeter* meter = nullptr;
        std::vector<std::string> seen;
        bool AskYesNo(const std::string& /*text*/) override {
            seen.push_back(meter->Text());
            return false;
        }
    };

    std::string OpenSelection(const std::string& name, const std::string& kindAndSongs) {
        std::string path = home_.Write(name, "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n" + kindAndSongs);
        window_.files.openPaths = {path};
        doc_.OnSelectionOpen();
        return path;
    }
    std::string Meter() const { return MediumName(window_.meter.kind) + " | " + window_.meter.Text(); }
};

TEST_F(DocumentCapacity, StartsWithAnEmptySevenHundredMegabyteDisc) {
    EXPECT_EQ(window_.meter.shown, 1);
    EXPECT_EQ(Meter(), "MP3 CD 700 MB | Jos 690.00 MB");
    EXPECT_EQ(window_.meter.use.Share(), 0.0);
}

// Velika's songs of 680 and 5 MB fill the 700 MB disc to exactly 690 MB without the question;
// the fourth asks, while the meter says nothing is left.
TEST_F(DocumentCapacity, AtTheExactLimitTheMeterIsFullAndOnlyTheNextSongAsks) {
    MeterAtQuestion question;
    question.meter = &window_.meter;
    window_.dialogs.messages = &question;
    ShowList(1);
    ShowSongs(0);
    window_.songs.marked = {0, 1, 2};
    doc_.AddMarkedSongs();
    EXPECT_TRUE(question.seen.empty());
    EXPECT_EQ(Meter(), "MP3 CD 700 MB | Jos 0.00 MB");
    EXPECT_TRUE(window_.meter.use.NearFull());
    EXPECT_EQ(window_.meter.use.Share(), 1.0);
    window_.songs.marked = {3};
    doc_.AddMarkedSongs();
    EXPECT_EQ(question.seen, std::vector<std::string>{"Jos 0.00 MB"});
    EXPECT_EQ(doc_.SelectionEntries().Count(), 3);
    // Taking one 5 MB song out leaves room for exactly the other.
    window_.messages.answers = {true};
    window_.dialogs.messages = &window_.messages;
    window_.selection.marked = {1};
    doc_.RemoveMarked();
    EXPECT_EQ(window_.meter.Text(), "Jos 5.00 MB");
    window_.songs.marked = {3};
    doc_.AddMarkedSongs();
    EXPECT_EQ(window_.messages.asked.size(), 1u); // only the removal's question
    EXPECT_EQ(window_.meter.Text(), "Jos 0.00 MB");
}

// During an add that reaches the limit part-way, the question comes with the meter showing the
// songs added so far, not the selection before the add.
TEST_F(DocumentCapacity, TheQuestionPartWayThroughAnAddSeesTheSongsAddedSoFar) {
    MeterAtQuestion question;
    question.meter = &window_.meter;
    window_.dialogs.messages = &question;
    ShowList(1);
    ShowSongs(0);
    doc_.AddShownSongs();
    EXPECT_EQ(question.seen, std::vector<std::string>{"Jos 0.00 MB"});
}

TEST_F(DocumentCapacity, FollowsEveryAddRemovalLoadAndNewSelection) {
    struct Step {
        const char* what;
        std::function<void()> run;
        std::string meter;
    } steps[] = {
        {"three songs added", [this] { AddThree(); }, "MP3 CD 700 MB | Jos 680.42 MB"},
        {"one removed",
         [this] {
             window_.messages.answers = {true};
             window_.selection.marked = {2};
             doc_.RemoveMarked();
         },
         "MP3 CD 700 MB | Jos 685.42 MB"},
        {"all removed",
         [this] {
             window_.messages.answers = {true};
             doc_.RemoveAll();
         },
         "MP3 CD 700 MB | Jos 690.00 MB"},
        {"a 74-minute selection loaded",
         [this] { OpenSelection("a.izb", "\t2\r\n2024-01\tk1\r\n2024-03\tk5\r\n"); },
         "Audio CD 74 min | Jos 64:25"},
        {"an 80-minute selection loaded", [this] { OpenSelection("b.izb", "\t3\r\n2024-01\tk1\r\n"); },
         "Audio CD 80 min | Jos 73:25"},
        {"a hard-disk selection loaded",
         [this] { OpenSelection("c.izb", "\t9\r\n2024-01\tk1\r\n2024-03\tk5\r\n"); },
         "Hard disk 1000 pesama | Jos 998 pesama"},
        {"a kind that names none, few songs: 80 minutes",
         [this] { OpenSelection("d.izb", "\t6\r\n2024-01\tk1\r\n"); }, "Audio CD 80 min | Jos 73:25"},
        {"a new selection", [this] { doc_.OnSelectionNew(); }, "MP3 CD 700 MB | Jos 690.00 MB"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(Meter(), step.meter);
        EXPECT_EQ(window_.meter.kind, doc_.SelectionKind());
    }
}

// A loaded selection may already be past its limit: the meter says by how much, and every song
// asks.
TEST_F(DocumentCapacity, AnOverFullLoadedSelectionIsShownOverAndEverySongAsks) {
    OpenSelection("mali.izb", "\t0\r\n2024-01\tv1\r\n");
    EXPECT_EQ(Meter(), "MP3 CD 640 MB | Preko za 45.00 MB");
    EXPECT_TRUE(window_.meter.use.NearFull());
    ShowList(0);
    ShowSongs(0);
    AddMarked({1});
    EXPECT_EQ(window_.messages.asked.size(), 1u);
    EXPECT_EQ(doc_.SelectionEntries().Count(), 1);
}

TEST_F(DocumentCapacity, AHardDiskSelectionIsFullAtAThousandSongs) {
    OpenSelection("disk.izb", "\t9\r\n");
    for (int i = 0; i < 998; ++i)
        doc_.AppendEntry("P", std::to_string(i), 1.0f, "c", "k", "");
    doc_.UpdateSelectionStatus();
    EXPECT_EQ(window_.meter.Text(), "Jos 2 pesama");
    ShowSongs(0);
    AddMarked({0, 1});
    EXPECT_TRUE(window_.messages.asked.empty());
    EXPECT_EQ(window_.meter.Text(), "Jos 0 pesama");
    AddMarked({2});
    EXPECT_EQ(window_.messages.asked.size(), 1u);
    EXPECT_EQ(window_.meter.Text(), "Jos 0 pesama");
}

} // namespace
} // namespace zv
