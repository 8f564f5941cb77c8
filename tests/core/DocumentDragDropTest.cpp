// Drag and drop as the document carries it out: the drops between the panes, the moving of
// selection rows, and that only a drag started in one of our panes is acted on.

#include "selection/StatusTexts.h"
#include "tests/core/SelectionFixture.h"

#include <sstream>

namespace zv {
namespace {

using test::Form;
using test::TempFolder;

class DragAndDrop : public test::SelectionFixture {
protected:
    // The entries P Q R S T U V, each with its own code, key, size and duration.
    void FillPQRSTUV() {
        const std::string names = "PQRSTUV";
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string name(1, names[i]);
            doc_.AppendEntry("Izvodjac " + name, name, 1.25f * static_cast<float>(i + 1), "c" + name,
                             "k" + name, test::Numbered("0", i + 1) + test::Numbered(":0", i));
        }
        doc_.SetModifiedFlag(false);
        window_.selection.resets = 0;
    }
    std::string Titles() const {
        std::string titles;
        for (const auto& entry : Entries())
            titles += entry.second;
        return titles;
    }
    // Marks the rows of the named entries.
    void Mark(const std::string& titles) {
        window_.selection.marked.clear();
        for (char t : titles)
            window_.selection.marked.push_back(static_cast<int>(Titles().find(t)));
    }
};

TEST_F(DragAndDrop, MovingRowsGivesTheTableOfResults) {
    struct Case {
        const char* marked;
        char droppedOn;
        const char* result;
    };
    const Case cases[] = {
        {"Q", 'T', "PRSTQUV"},  {"T", 'Q', "PTQRSUV"},  {"QS", 'U', "PRTUQSV"},  {"QU", 'S', "PRSUQTV"},
        {"UV", 'P', "UVPQRST"}, {"PQ", 'V', "RSTUVPQ"}, {"QRS", 'R', "PQSRTUV"}, {"R", 'R', "PQRSTUV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.marked) + " on " + c.droppedOn);
        doc_.ClearSelection();
        window_.selection.SelectionRowsReset();
        FillPQRSTUV();
        const float totalMb = doc_.SelectionEntries().TotalMb();
        const std::int32_t totalSeconds = doc_.SelectionEntries().TotalSeconds();
        Mark(c.marked);
        doc_.BeginDrag(kSelectionPane);
        doc_.Drop(kSelectionPane, kSelectionPane, static_cast<std::int32_t>(Titles().find(c.droppedOn)));

        EXPECT_EQ(Titles(), c.result);
        ExpectPaneMirrorsEntries();
        EXPECT_TRUE(window_.selection.marked.empty()) << "no row stays marked";
        const Selection& s = doc_.SelectionEntries();
        for (std::int32_t i = 0; i < s.Count(); ++i) {
            const std::string& name = s.Title(i);
            const auto original = static_cast<std::int32_t>(std::string("PQRSTUV").find(name));
            EXPECT_EQ(s.Performer(i), "Izvodjac " + name);
            EXPECT_EQ(s.RecencyCode(i), "c" + name);
            EXPECT_EQ(s.SongKey(i), "k" + name);
            EXPECT_EQ(s.SizeMb(i), 1.25f * static_cast<float>(original + 1));
            EXPECT_EQ(s.DurationSeconds(i), (original + 1) * 60 + original);
        }
        EXPECT_EQ(s.TotalMb(), totalMb);
        EXPECT_EQ(s.TotalSeconds(), totalSeconds);
        EXPECT_EQ(doc_.SelectionKind(), 1);
        EXPECT_TRUE(doc_.IsModified()) << "the new order is offered for saving";
    }
}

TEST_F(DragAndDrop, AMoveWithoutMarkedRowsOrOutsideTheRowsDoesNothing) {
    FillPQRSTUV();
    doc_.BeginDrag(kSelectionPane);
    doc_.Drop(kSelectionPane, kSelectionPane, 3);
    Mark("Q");
    doc_.Drop(kSelectionPane, kSelectionPane, -1);
    doc_.Drop(kSelectionPane, kSelectionPane, 7);
    EXPECT_EQ(Titles(), "PQRSTUV");
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(window_.selection.resets, 0);
    EXPECT_EQ(window_.selection.marked, std::vector<int>{1});
}

// What each pairing of drag source and drop target does, on the list's performers ABBA (three
// songs) and Corba (one song), both marked, and ABBA's first and third song marked.
TEST_F(DragAndDrop, EachDropOfTheTableAndNothingElse) {
    struct Case {
        std::int32_t source;
        std::int32_t target;
        std::int32_t songRows; // rows of the song pane afterwards
        const char* added;     // keys of the songs in the selection afterwards
    };
    const Case cases[] = {
        {kPerformerPane, kSongPane, 3, ""},              // the first marked performer's songs
        {kPerformerPane, kSelectionPane, 0, "k1k2k3k4"}, // several performers: the song pane empties
        {kSongPane, kSelectionPane, 1, "k4"},
        {kPerformerPane, kPerformerPane, 1, ""},
        {kSongPane, kSongPane, 1, ""},
        {kSelectionPane, kSongPane, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " on " + std::to_string(c.target));
        doc_.NewSelection();
        ShowSongs(1); // Corba's song is shown
        window_.performers.marked = {0, 1};
        window_.songs.marked = {0};
        doc_.BeginDrag(c.source);
        doc_.Drop(c.source, c.target, 0);
        EXPECT_EQ(doc_.Songs().Count(), c.songRows);
        std::string keys;
        for (std::int32_t i = 0; i < doc_.SelectionEntries().Count(); ++i)
            keys += doc_.SelectionEntries().SongKey(i);
        EXPECT_EQ(keys, c.added);
        ExpectPaneMirrorsEntries();
        EXPECT_EQ(window_.status.panes[3], SelectionCountText(static_cast<std::int32_t>(keys.size() / 2)));
    }
}

TEST_F(DragAndDrop, OnlyADragStartedInOurOwnPanesIsActedOn) {
    ShowSongs(0);
    window_.songs.marked = {0, 1};
    window_.performers.marked = {0};
    // Before any drag: data from another program.
    EXPECT_EQ(doc_.DragSource(), kNoPane);
    doc_.Drop(kNoPane, kSelectionPane, 0);
    doc_.Drop(kNoPane, kSongPane, 0);
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);

    // After the user dragged songs: a foreign drop still adds nothing, nor does data that names
    // another pane than the one the drag started in.
    doc_.BeginDrag(kSongPane);
    doc_.Drop(kNoPane, kSelectionPane, 0);
    doc_.Drop(kPerformerPane, kSelectionPane, 0);
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.DragSource(), kSongPane) << "the last drag stays the source";

    doc_.Drop(kSongPane, kSelectionPane, 0);
    EXPECT_EQ(Entries(),
              (std::vector<std::pair<std::string, std::string>>{{"ABBA", "Waterloo"}, {"ABBA", "SOS"}}));
}

TEST_F(DragAndDrop, AddingByDropFollowsTheCapacityRule) {
    ShowList(1); // Veliki: 680 MB, then three of 5 MB
    ShowSongs(0);
    window_.songs.marked = {0, 1, 2, 3};
    window_.messages.answers = {false};
    doc_.BeginDrag(kSongPane);
    doc_.Drop(kSongPane, kSelectionPane, 0);
    EXPECT_EQ(window_.messages.asked.size(), 1u);
    EXPECT_TRUE(doc_.StopAdding());
    EXPECT_EQ(doc_.SelectionEntries().Count(), 3) << "the song past 690 MB stays out";
    ExpectPaneMirrorsEntries();
}

// Six header lines, then one line per song: the song lines of a saved file.
std::vector<std::string> SavedSongs(const std::string& path) {
    std::istringstream in(TempFolder::Read(path));
    std::vector<std::string> lines;
    std::string line;
    for (int i = 0; std::getline(in, line); ++i) {
        if (i >= 6)
            lines.push_back(line);
    }
    return lines;
}

TEST_F(DragAndDrop, TheNextSaveWritesTheMovedOrder) {
    AddThree(); // Waterloo k1, SOS k2, Corba's song k4
    const std::string path = home_.File("izbor.izb");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form(), Form()};
    ASSERT_TRUE(doc_.OnSelectionSave());
    ASSERT_EQ(SavedSongs(path),
              (std::vector<std::string>{"2024-01\tk1\r", "2024-01\tk2\r", "2022-02\tk4\r"}));
    ASSERT_FALSE(doc_.IsModified());

    window_.selection.marked = {2};
    doc_.BeginDrag(kSelectionPane);
    doc_.Drop(kSelectionPane, kSelectionPane, 0);
    EXPECT_TRUE(doc_.IsModified());
    window_.messages.answers = {true};
    EXPECT_TRUE(doc_.SaveModified()) << "closing offers the new order for saving";
    EXPECT_EQ(window_.messages.asked.size(), 1u);
    EXPECT_EQ(SavedSongs(path),
              (std::vector<std::string>{"2022-02\tk4\r", "2024-01\tk1\r", "2024-01\tk2\r"}));
    EXPECT_EQ(window_.files.saveShown, 1) << "the file is known: no chooser";
}

} // namespace
} // namespace zv
