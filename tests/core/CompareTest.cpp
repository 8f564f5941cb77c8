// Holding the selection against another selection file.

#include "selection/SelectionComparison.h"
#include "tests/core/SelectionFixture.h"

namespace zv {
namespace {

using test::Form;

const std::string kCount = "Broj pesama koje postoje i u jednom i u drugom izboru je ";

class Comparing : public test::SelectionFixture {
protected:
    // Compares through the command's file chooser; returns the message shown.
    std::string CompareWith(const std::string& bytes) {
        window_.files.openPaths = {home_.Write("drugi.izb", bytes)};
        window_.messages.shown.clear();
        doc_.OnSelectionCompare();
        return window_.messages.shown.empty() ? std::string() : window_.messages.shown.back();
    }
    const std::string header_ = "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t1\r\n";
};

TEST_F(Comparing, HighlightsTheCommonSongsAndCountsMatchingPairs) {
    AddThree(); // 2024-01 k1, 2024-01 k2, 2022-02 k4
    window_.selection.marked = {0, 1};
    doc_.SetModifiedFlag(false);
    const int waits = window_.wait.shown;
    // k2 stands twice in the other file; letter case does not count; a blank does.
    std::string message =
        CompareWith(header_ + "2022-02\tK4\r\n2024-01\tk2\r\n2024-01\tk2\r\n2024-01\tk1 \r\n");
    EXPECT_EQ(message, kCount + "3");
    EXPECT_EQ(window_.selection.marked, (std::vector<int>{1, 2})) << "earlier marks are gone";
    EXPECT_EQ(doc_.SelectionEntries().Count(), 3);
    EXPECT_FALSE(doc_.IsModified());
    // All common rows in one change of the pane's marking, under the wait cursor, which is gone
    // when the count is told.
    EXPECT_EQ(window_.selection.highlights, 1);
    EXPECT_EQ(window_.wait.shown, waits + 1);
    EXPECT_EQ(window_.wait.depth, 0);
    EXPECT_EQ(window_.messages.whileWaiting, 0);
}

// A large selection compared with its own file: every row highlighted at once, and removing the
// highlighted rows takes them out in one pass, the pane staying where it stands.
TEST_F(Comparing, AThousandsOfRowsHighlightAtOnceAndGoAtOnce) {
    for (int i = 0; i < 5000; ++i)
        doc_.AppendEntry("P", std::to_string(i), 1.0f, test::Numbered("c", i), "k", "1:00");
    std::string path = home_.File("velik.izb");
    ASSERT_TRUE(doc_.StoreSelectionFile(path));
    const int resets = window_.selection.resets;
    EXPECT_EQ(doc_.CompareWithSelectionFile(path), 5000);
    EXPECT_EQ(window_.selection.highlights, 1);
    EXPECT_EQ(window_.selection.marked.size(), 5000u);
    window_.messages.answers = {true};
    doc_.RemoveMarked();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(window_.selection.rearranges, 1);
    EXPECT_EQ(window_.selection.resets, resets);
}

TEST_F(Comparing, NoCommonSongClearsAllHighlights) {
    AddThree();
    window_.selection.marked = {2};
    EXPECT_EQ(CompareWith("just some text\nwithout tabs\n\tor with a header tab\n"), kCount + "0");
    EXPECT_TRUE(window_.selection.marked.empty());
}

TEST_F(Comparing, TheSelectionsOwnFileMatchesEveryRow) {
    AddThree();
    std::string path = home_.File("moj.izb");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    ASSERT_TRUE(doc_.OnSelectionSave());
    window_.messages.shown.clear();
    EXPECT_EQ(doc_.CompareWithSelectionFile(path), 3);
    EXPECT_EQ(window_.messages.shown, (std::vector<std::string>{kCount + "3"}));
    EXPECT_EQ(window_.selection.marked, (std::vector<int>{0, 1, 2}));
    // The highlight is the marking: removing the marked rows removes exactly these.
    window_.messages.answers = {true};
    doc_.RemoveMarked();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
}

TEST_F(Comparing, ABareCrAtTheEndOfTheOtherFileEndsItsLastLine) {
    AddThree(); // 2024-01 k1, 2024-01 k2, 2022-02 k4
    EXPECT_EQ(CompareWith(header_ + "2024-01\tk1\r\n2022-02\tk4\r"), kCount + "2");
    EXPECT_EQ(window_.selection.marked, (std::vector<int>{0, 2}));
}

TEST_F(Comparing, AnEntryWithoutRecencyCodeNeverMatches) {
    doc_.AppendEntry("", "lost", 0.0f, "", "lost", "");
    EXPECT_EQ(CompareWith(header_ + "\tlost\r\n"), kCount + "0");
}

TEST(CompareSelection, ATabInsideAnEntrysCodeCannotPairWithAnotherSplitOfTheLine) {
    Selection s;
    s.Append("P", "T", "a\tb", "k", 0.0f, 0);
    s.Append("P", "U", "A", "B\tK", 0.0f, 0);
    ComparedSongs other;
    other.recencyCode = {"a", "a"};
    other.songKey = {"b\tk", "b\tk"};
    Comparison found = CompareSelection(s, other);
    EXPECT_EQ(found.rows, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(found.pairs, 2u);
}

TEST_F(Comparing, AnEmptySelectionGivesZero) {
    EXPECT_EQ(CompareWith(header_ + "2024-01\tk1\r\n"), kCount + "0");
}

TEST_F(Comparing, AFileThatCannotBeOpenedLeavesTheHighlights) {
    AddThree();
    window_.selection.marked = {1};
    std::string path = home_.File("nema.izb");
    EXPECT_EQ(doc_.CompareWithSelectionFile(path), -1);
    EXPECT_EQ(window_.messages.shown, (std::vector<std::string>{"Fajl nije moguce otvoriti : " + path}));
    EXPECT_EQ(window_.selection.marked, (std::vector<int>{1}));
}

TEST_F(Comparing, ACancelledChooserComparesNothing) {
    doc_.OnSelectionCompare();
    EXPECT_EQ(window_.files.openShown, 1);
    EXPECT_TRUE(window_.messages.shown.empty());
}

} // namespace
} // namespace zv
