// Taking the selection's edits back and doing them again: sequences of edits held against the
// bytes a save writes at each state, the exact running totals, the modified flag at the saved
// state, the bounds of the history, and the menu's state.

#include "selection/SelectionHistory.h"

#include "selection/SelectionFile.h"
#include "tests/core/SelectionFixture.h"

#include <functional>

namespace zv {
namespace {

// A text and a number after it. (Built in place: GCC 12 at -O3 takes a literal + a temporary
// string for an overlapping copy and warns.)
std::string Numbered(const char* text, int number) {
    std::string numbered(text);
    numbered += std::to_string(number);
    return numbered;
}

using test::Form;

// Everything the user can see of a state: the bytes a save writes, the exact totals, the status
// texts, the modified flag.
struct State {
    std::string bytes;
    SelectionTotals totals;
    std::string status;
    bool modified = false;
    bool operator==(const State&) const = default;
};

class SelectionUndo : public test::SelectionFixture {
protected:
    State Now() const {
        return {FormatSelectionFile(doc_.OrderPersonalData(), doc_.SelectionKind(), doc_.SelectionEntries()),
                doc_.SelectionEntries().Totals(), StatusOfSelection(), doc_.IsModified()};
    }
    void ExpectMenu(bool canUndo, bool canRedo) const {
        EXPECT_EQ(window_.frame.canUndo, canUndo);
        EXPECT_EQ(window_.frame.canRedo, canRedo);
    }
    void Answer(bool yes) { window_.messages.answers = {yes}; }
    void MarkSelectionRows(std::vector<int> rows) { window_.selection.marked = std::move(rows); }
};

TEST_F(SelectionUndo, EveryEditGoesBackAndForthToTheBytesAndTotalsItHad) {
    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Edit> edits = {
        {"two songs added",
         [&] {
             ShowSongs(0), AddMarked({0, 1});
         }},
        {"one song added", [&] { ShowSongs(1), AddMarked({0}); }},
        {"a performer added",
         [&] {
             window_.performers.marked = {2};
             doc_.AddMarkedPerformers();
         }},
        {"sorted", [&] { doc_.SortSelection(); }},
        {"rows dragged",
         [&] {
             MarkSelectionRows({0, 1});
             doc_.BeginDrag(kSelectionPane);
             doc_.Drop(kSelectionPane, kSelectionPane, 3);
         }},
        {"marked rows removed",
         [&] {
             MarkSelectionRows({1});
             Answer(true);
             doc_.RemoveMarked();
         }},
        {"all removed",
         [&] {
             Answer(true);
             doc_.RemoveAll();
         }},
    };
    doc_.NewSelection(); // the status texts written
    std::vector<State> states{Now()};
    ExpectMenu(false, false);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.run();
        ASSERT_NE(Now(), states.back()) << "the edit changed nothing";
        states.push_back(Now());
        ExpectMenu(true, false);
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = states.size() - 1; i-- > 0;) {
            SCOPED_TRACE(Numbered("undo to state ", i));
            doc_.Undo();
            EXPECT_EQ(Now(), states[i]);
            ExpectPaneMirrorsEntries();
            ExpectMenu(i > 0, true);
        }
        doc_.Undo(); // nothing left to take back
        EXPECT_EQ(Now(), states.front());
        for (std::size_t i = 1; i < states.size(); ++i) {
            SCOPED_TRACE(Numbered("redo to state ", i));
            doc_.Redo();
            EXPECT_EQ(Now(), states[i]);
            ExpectPaneMirrorsEntries();
            ExpectMenu(true, i + 1 < states.size());
        }
        doc_.Redo();
        EXPECT_EQ(Now(), states.back());
    }

    // A new edit after taking some back: what was taken back can no longer be done again.
    doc_.Undo();
    doc_.Undo();
    doc_.Undo();
    ASSERT_EQ(Now(), states[4]);
    Answer(true);
    doc_.RemoveAll();
    ExpectMenu(true, false);
    const State emptied = Now();
    doc_.Redo();
    EXPECT_EQ(Now(), emptied);
    doc_.Undo();
    EXPECT_EQ(Now(), states[4]);

    // A state reached by undo is saved as it was: the file holds the bytes that state had.
    const std::string path = home_.File("vraceno.izb");
    doc_.Undo();
    doc_.Undo();
    const State before = Now();
    ASSERT_TRUE(doc_.StoreSelectionFile(path));
    EXPECT_EQ(test::TempFolder::Read(path), before.bytes);
}

TEST_F(SelectionUndo, NothingToTakeBackLeavesEverythingAsItIs) {
    AddThree();
    window_.messages.answers = {false};
    doc_.RemoveAll(); // answered No: no edit
    doc_.SortSelection();
    const State sorted = Now();
    doc_.SortSelection(); // sorted already: nothing moves, no step
    doc_.Undo();
    EXPECT_NE(Now().bytes, sorted.bytes) << "the undo took back the first sort";
    doc_.Undo();
    doc_.Undo();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_FALSE(doc_.CanUndo());
    doc_.Undo();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
}

// The saved (or loaded) state counts as unmodified when the steps lead back to it; a save, a load
// and a new selection forget the steps.
TEST_F(SelectionUndo, TheStateLastSavedCountsAsUnmodifiedAgain) {
    const std::string path = home_.File("izbor.izb");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form(), Form()};
    ShowSongs(0);
    AddMarked({0});
    ASSERT_TRUE(doc_.OnSelectionSave());
    EXPECT_FALSE(doc_.CanUndo()) << "a save forgets the steps";
    ExpectMenu(false, false);
    AddMarked({1});
    EXPECT_TRUE(doc_.IsModified());
    doc_.Undo();
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_FALSE(doc_.CanUndo());
    doc_.Redo();
    EXPECT_TRUE(doc_.IsModified());
    doc_.Undo();
    AddMarked({2}); // another way from the saved state
    EXPECT_TRUE(doc_.IsModified());
    doc_.Undo();
    EXPECT_FALSE(doc_.IsModified());
    // Nothing changed since the save: the save writes nothing and asks for nothing.
    EXPECT_TRUE(doc_.OnSelectionSave());
    EXPECT_EQ(window_.personal.opened.size(), 1U);

    // A load forgets the steps; the loaded state keeps the flag the load gave it.
    AddMarked({1});
    window_.files.openPaths = {path};
    window_.messages.answers = {false};
    doc_.OnSelectionOpen();
    EXPECT_FALSE(doc_.CanUndo());
    const bool loadedModified = doc_.IsModified();
    AddMarked({1});
    doc_.Undo();
    EXPECT_EQ(doc_.IsModified(), loadedModified);
    EXPECT_EQ(doc_.SelectionEntries().Count(), 1);

    // So does a new selection.
    AddMarked({1});
    window_.messages.answers = {false};
    doc_.OnSelectionNew();
    EXPECT_FALSE(doc_.CanUndo());
    ExpectMenu(false, false);
}

TEST_F(SelectionUndo, AnEmptyLoadedSelectionIsUnmodifiedWhenTheStepsLeadBack) {
    const std::string path = home_.Write("prazan.izb", "\tA\r\n\tB\r\n\tC\r\n\tD\r\n\tE\t1\r\n\t1\r\n");
    window_.files.openPaths = {path};
    doc_.OnSelectionOpen();
    ASSERT_FALSE(doc_.IsModified());
    AddThree();
    EXPECT_TRUE(doc_.IsModified());
    doc_.Undo();
    doc_.Undo();
    EXPECT_FALSE(doc_.IsModified());
}

// At the capacity question, Yes saves and starts a new selection half-way through the add: the
// add's step holds only what went into the new selection.
TEST_F(SelectionUndo, AnAddThatStartedANewSelectionTakesBackOnlyItsNewSongs) {
    window_.messages.answers = {true};
    window_.files.savePaths = {home_.File("prvi.izb")};
    window_.personal.entries = {Form()};
    ShowList(1);
    ShowSongs(0);
    doc_.AddShownSongs();
    ASSERT_EQ(doc_.SelectionEntries().Count(), 1);
    const State added = Now();
    doc_.Undo();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(doc_.SelectionEntries().Totals(), SelectionTotals{});
    EXPECT_FALSE(doc_.IsModified()) << "back at the new selection";
    EXPECT_FALSE(doc_.CanUndo());
    doc_.Redo();
    EXPECT_EQ(Now(), added);
}

// The history alone, on a selection whose running total is not the sum of its sizes.
Selection Songs(std::initializer_list<float> sizes) {
    Selection s;
    int n = 0;
    for (float size : sizes) {
        ++n;
        s.Append(Numbered("P", n), Numbered("T", n), "2024", Numbered("k", n), size, 60 * n);
    }
    return s;
}

TEST(SelectionHistoryAlone, TotalsComeBackAsTheyRanNotAsFreshSums) {
    constexpr float kBig = 16777216.0f; // 2^24: adding 1 to it in single precision changes nothing
    Selection s = Songs({kBig, 1.0f});
    SelectionHistory history;
    std::vector<bool> marked{true, false};
    const SelectionTotals before = s.Totals();
    std::vector<SelectionEntry> removed = s.TakeMarked(marked);
    history.RecordRemoved(s, {0}, std::move(removed), before);
    const SelectionTotals after = s.Totals();
    ASSERT_EQ(after.mb, 0.0f) << "the running total lost the small song";
    ASSERT_TRUE(history.Undo(s));
    EXPECT_EQ(s.Totals(), before);
    ASSERT_TRUE(history.Redo(s));
    EXPECT_EQ(s.Totals(), after) << "a fresh sum would give 1";
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Title(0), "T2");
}

TEST(SelectionHistoryAlone, KeepsAtMostAHundredSteps) {
    Selection s;
    SelectionHistory history;
    for (int i = 0; i < 150; ++i) {
        const SelectionTotals before = s.Totals();
        s.Append("P", Numbered("T", i), "2024", "k", 1.0f, 1);
        history.RecordAppended(s, i, before);
    }
    EXPECT_EQ(history.StepCount(), SelectionHistory::kMostSteps);
    int undone = 0;
    while (history.Undo(s))
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(s.Count(), 50);
    EXPECT_EQ(s.Totals(), (SelectionTotals{50.0f, 50}));
}

Selection ManySongs(int count) {
    Selection s;
    for (int i = 0; i < count; ++i)
        s.Append("Izvodjac", Numbered("Pesma ", i), "2024-01", Numbered("k", i), 0.1f, 1);
    return s;
}

// Steps other than the newest hold no more than the selection's size before or after the newest
// edit; the newest always stays, so that emptying a long selection can be taken back.
TEST(SelectionHistoryAlone, HoldsNoMoreThanTheSelectionOverAgainBesidesItsNewestStep) {
    Selection s = ManySongs(5000);
    SelectionHistory history;
    history.RecordAppended(s, 0, {});
    std::vector<std::int32_t> reversed;
    for (int i = 4999; i >= 0; --i)
        reversed.push_back(i);
    s.Reorder(reversed);
    history.RecordReordered(s, reversed);
    std::vector<bool> marked(5000, false);
    std::vector<std::int32_t> positions;
    for (int i = 0; i < 4000; ++i) {
        marked[static_cast<std::size_t>(i)] = true;
        positions.push_back(i);
    }
    SelectionTotals before = s.Totals();
    history.RecordRemoved(s, positions, s.TakeMarked(marked), before);
    EXPECT_EQ(history.StepCount(), 3U) << "an order weighs far less than the 5000 songs it had";

    // Emptying the last 1000: the 4000 songs removed before are more than the selection had.
    before = s.Totals();
    std::vector<SelectionEntry> all = s.TakeFrom(0);
    s.SetTotals({});
    history.RecordCleared(s, std::move(all), before);
    EXPECT_EQ(history.StepCount(), 1U);
    const std::size_t held = history.HeldBytes();
    ASSERT_TRUE(history.Undo(s));
    EXPECT_EQ(held, SelectionHistory::BytesOf(s)) << "the step held the songs it removed, no more";
    EXPECT_EQ(s.Count(), 1000);
    EXPECT_EQ(s.Totals(), before);
    EXPECT_EQ(s.Title(0), "Pesma 999");
    EXPECT_FALSE(history.CanUndo());

    // A long selection added in one step and emptied whole: both steps stay.
    Selection t = ManySongs(5000);
    SelectionHistory second;
    second.RecordAppended(t, 0, {});
    const SelectionTotals full = t.Totals();
    std::vector<SelectionEntry> every = t.TakeFrom(0);
    t.SetTotals({});
    second.RecordCleared(t, std::move(every), full);
    ASSERT_TRUE(second.Undo(t));
    EXPECT_EQ(t.Count(), 5000);
    EXPECT_EQ(t.Totals(), full);
    ASSERT_TRUE(second.Undo(t));
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Totals(), SelectionTotals{});
}

// A step that does not fit the selection (it changed without a step) is never put back: the
// history forgets everything instead.
TEST(SelectionHistoryAlone, AStepThatNoLongerFitsIsForgotten) {
    Selection s = Songs({1.0f, 2.0f, 3.0f});
    SelectionHistory history;
    history.RecordReordered(s, {2, 1, 0});
    s.Remove(0);
    EXPECT_FALSE(history.Undo(s));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.Modified());
    EXPECT_EQ(s.Count(), 2);
}

} // namespace
} // namespace zv
