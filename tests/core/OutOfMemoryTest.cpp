// Running out of memory: the command-line tool says so and fails instead of aborting, and a
// document command that runs out half-way leaves the selection as it was before it and tells the
// user.

#include "document/CPesnarikDoc.h"
#include "tests/core/CliRunner.h"
#include "tests/core/FakeWindow.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/SelectionFixture.h"

#include <gtest/gtest.h>
#include <new>

namespace zv {
namespace {

using test::TempFolder;
using Texts = std::vector<std::string>;

#ifdef _WIN32
TEST(OutOfMemoryCli, EveryCommandSaysSoAndExitsWithOneUnderAnyLimit) {
    ZV_SKIP_ON_WINDOWS("the memory limit is set by the shell's ulimit");
}
#else
TEST(OutOfMemoryCli, EveryCommandSaysSoAndExitsWithOneUnderAnyLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#else
    TempFolder lists;
    std::string make = test::ShellQuote(ZV_MAKE_LISTS_PATH) + " --seed 7 --songs 200000 --files 4 " +
                       test::ShellQuote(lists.Path()) + " >/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const std::vector<Texts> commands = {
        {"index"},
        {"index", "--order", "recency,name"},
        {"find-songs", "a"},
        {"find-performers", "a", "--order", "name,recency"},
    };
    int toldOutOfMemory = 0;
    for (const Texts& command : commands) {
        // From a limit under which nothing runs to one under which everything does.
        for (int limitKb = 8000; limitKb <= 100000; limitKb += 4000) {
            Texts args = {"--lists", lists.Path()};
            args.insert(args.end(), command.begin(), command.end());
            test::CliResult r =
                test::RunCli(args, "/dev/null", "ulimit -v " + std::to_string(limitKb) + "; exec ");
            SCOPED_TRACE(command[0] + " " + (command.size() > 1 ? command[1] : "") + " at " +
                         std::to_string(limitKb) + " KB");
            EXPECT_EQ(r.signal, 0) << r.err;
            if (r.status == 1) {
                EXPECT_EQ(r.err, "Nema dovoljno memorije\n");
                ++toldOutOfMemory;
            } else {
                EXPECT_EQ(r.status, 0) << r.err;
            }
        }
    }
    EXPECT_GT(toldOutOfMemory, 0) << "no limit was tight enough to test anything";
#endif
}
#endif

// A selection pane whose window runs out of memory when a row is inserted at `failAt`, or when it
// is to read rows rearranged while `failRearranged` is set.
struct FailingSelectionPane : test::FakeSelectionPane {
    int failAt = -1;
    bool failRearranged = false;
    void SelectionRowsRearranged() override {
        if (failRearranged)
            throw std::bad_alloc();
        FakeSelectionPane::SelectionRowsRearranged();
    }
    void SelectionRowInserted(int row) override {
        if (row == failAt)
            throw std::bad_alloc();
        FakeSelectionPane::SelectionRowInserted(row);
    }
};

class OutOfMemoryInACommand : public test::SelectionFixture {
protected:
    void SetUp() override {
        pane_.doc = &doc_;
        doc_.AttachWindow({&window_.performers, &window_.songs, &pane_, &window_.frame, &window_.dialogs});
        AddThree();
        ASSERT_EQ(doc_.SelectionEntries().Count(), 3);
        before_ = Entries();
        window_.messages.shown.clear();
    }
    void ExpectTheSelectionAsBefore() {
        EXPECT_EQ(window_.messages.shown, (Texts{"Nema dovoljno memorije"}));
        EXPECT_EQ(Entries(), before_);
        EXPECT_EQ(pane_.rows, before_) << "the pane shows the selection as it is";
        EXPECT_EQ(window_.status.panes[3], "3 pesama u izboru");
        EXPECT_EQ(doc_.SelectionEntries().TotalMb(), totalMb_);
        EXPECT_EQ(window_.wait.depth, 0);
    }

    FailingSelectionPane pane_;
    std::vector<std::pair<std::string, std::string>> before_;
    float totalMb_ = 0.0f;
};

TEST_F(OutOfMemoryInACommand, AnAddThatRunsOutHalfWayAddsNothing) {
    totalMb_ = doc_.SelectionEntries().TotalMb();
    const bool modified = doc_.IsModified();
    doc_.SearchSongs("a"); // the first two hits are in the selection already
    window_.messages.shown.clear();
    ASSERT_GT(doc_.Songs().Count(), 4);
    pane_.failAt = 4; // the second song that the add puts in
    EXPECT_FALSE(doc_.RunCommand([&] { doc_.AddShownSongs(); }));
    ExpectTheSelectionAsBefore();
    EXPECT_EQ(doc_.IsModified(), modified);

    // With memory again, the same add takes place.
    pane_.failAt = -1;
    window_.messages.shown.clear();
    EXPECT_TRUE(doc_.RunCommand([&] { doc_.AddShownSongs(); }));
    EXPECT_GT(doc_.SelectionEntries().Count(), 4);
    EXPECT_EQ(pane_.rows, Entries());
    for (const std::string& message : window_.messages.shown)
        EXPECT_NE(message, "Nema dovoljno memorije");
}

// The history stays what it was: an add that ran out records no step, and the step before it is
// still the one taken back.
TEST_F(OutOfMemoryInACommand, AnAddThatRunsOutLeavesTheHistoryAsItWas) {
    const SelectionTotals three = doc_.SelectionEntries().Totals();
    doc_.SearchSongs("a");
    pane_.failAt = 4;
    EXPECT_FALSE(doc_.RunCommand([&] { doc_.AddShownSongs(); }));
    EXPECT_FALSE(doc_.CanRedo());
    ASSERT_TRUE(doc_.RunCommand([&] { doc_.Undo(); }));
    EXPECT_EQ(Entries(), (std::vector<std::pair<std::string, std::string>>{before_[0], before_[1]}));
    EXPECT_EQ(pane_.rows, Entries());
    ASSERT_TRUE(doc_.RunCommand([&] { doc_.Redo(); }));
    EXPECT_EQ(Entries(), before_);
    EXPECT_EQ(doc_.SelectionEntries().Totals(), three);
}

// A redo that runs out after the songs went back: they are taken away again, and the history,
// which would tell of them, is forgotten rather than left telling what is not so.
TEST_F(OutOfMemoryInACommand, ARedoThatRunsOutForgetsTheHistory) {
    totalMb_ = doc_.SelectionEntries().TotalMb();
    doc_.Undo();
    doc_.Redo();
    doc_.Undo();
    const auto undone = Entries();
    ASSERT_EQ(undone.size(), 2U);
    pane_.failRearranged = true;
    EXPECT_FALSE(doc_.RunCommand([&] { doc_.Redo(); }));
    EXPECT_EQ(Entries(), undone);
    EXPECT_EQ(pane_.rows, undone);
    EXPECT_FALSE(doc_.CanUndo());
    EXPECT_FALSE(doc_.CanRedo());
    EXPECT_FALSE(window_.frame.canUndo);
    EXPECT_FALSE(window_.frame.canRedo);
    pane_.failRearranged = false;
    doc_.Undo(); // nothing to take back
    EXPECT_EQ(Entries(), undone);
}

} // namespace
} // namespace zv
