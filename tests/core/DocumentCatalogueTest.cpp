/*
 * Drives the document through a fake window over two small list files and checks what reaches the
 * list chooser, the performer and song panes, the status panes and the messages. A test attaches
 * the window, loads the catalogue, sets marks or a current choice on the fake and then calls the
 * document's handler, which reads them from there. The document and the fake keep their state
 * between calls, so the steps inside a test build on each other and cannot be reordered freely.
 */
#include "document/CPesnarikDoc.h"
#include "tests/core/FakeWindow.h"
#include "tests/core/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::FakeWindow;
using test::SongLine;
using test::TempFolder;

const char* kNoListFiles = "Nema *.lst fajlova u folderu u kome je smesten program !";

// Two list files: "Narodna" with Ana (codes x, y) and Bora, "Zabavna" with Ceca.
class DocumentCatalogue : public testing::Test {
protected:
    void SetUp() override {
        std::string h = "h\r\nh\r\n";
        // The path is kept because a later test rewrites and then deletes this file behind the
        // document's back.
        narodna_ =
            dir_.Write("Narodna.lst", h + SongLine("x", "03:00", "1048576", "Ana", "Prva", "k1") + "\r\n" +
                                          SongLine("y", "04:30", "2097152", "Ana", "Druga", "k2") + "\r\n" +
                                          SongLine("x", "02:00", "1048576", "Bora", "Treca", "k3") + "\r\n");
        dir_.Write("zabavna.lst", h + SongLine("z", "01:00", "524288", "Ceca", "Cetvrta", "k4") + "\r\n");
    }

    std::vector<std::string> PerformerRows() const {
        std::vector<std::string> rows;
        for (std::int32_t r = 0; r < doc_.PerformerRowCount(); ++r)
            rows.emplace_back(doc_.PerformerRowText(r));
        return rows;
    }

    // The window is attached first because loading already fills the chooser and may show
    // messages. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void Load() {
        window_.AttachTo(doc_);
        ASSERT_TRUE(doc_.LoadCatalogue());
    }

    TempFolder dir_;
    std::string narodna_;
    FakeWindow window_;
    // Must be declared after dir_, whose path it is built with. The list files do not exist yet at
    // that moment; SetUp writes them, and LoadCatalogue finds them later.
    CPesnarikDoc doc_{dir_.Path(), std::string()};
};

TEST_F(DocumentCatalogue, StartUpListsTheFirstListFile) {
    Load();
    EXPECT_EQ(doc_.Title(), "Zvukomat");
    EXPECT_EQ(window_.chooser.names, (std::vector<std::string>{"Narodna", "zabavna"}));
    EXPECT_EQ(window_.chooser.fills, 1);
    EXPECT_EQ(PerformerRows(), (std::vector<std::string>{"Ana", "Bora"}));
    EXPECT_EQ(doc_.ShownListFile(), 0);
    EXPECT_EQ(doc_.SelectionKind(), 1);
    EXPECT_TRUE(window_.messages.shown.empty());
    // Nothing writes the status panes before the first song pane fill.
    EXPECT_EQ(window_.status.panes[1], "");
    EXPECT_EQ(window_.status.panes[2], "");
    // Depth 0 together with a positive count shows that the wait cursor appeared and was taken
    // away again.
    EXPECT_EQ(window_.wait.depth, 0);
    EXPECT_GT(window_.wait.shown, 0);

    // A second start-up load finds the list files already there and changes nothing.
    doc_.LoadCatalogue();
    EXPECT_EQ(window_.chooser.fills, 1);
    // The four song lines differ in performer or code, Ana having one of code x and one of code y;
    // loading them a second time must not add to the four.
    EXPECT_EQ(doc_.Index().Count(), 4);
}

TEST_F(DocumentCatalogue, NoListFileIsToldOnceAndTheProgramGoesOn) {
    TempFolder empty;
    CPesnarikDoc doc(empty.Path(), std::string());
    FakeWindow window;
    window.AttachTo(doc);
    // Having no list files is told in a message but is not a failed load, so the result is still
    // true.
    EXPECT_TRUE(doc.LoadCatalogue());
    EXPECT_EQ(window.messages.shown, (std::vector<std::string>{kNoListFiles}));
    EXPECT_EQ(window.chooser.fills, 0);
    EXPECT_EQ(window.performers.resets, 0);
    EXPECT_EQ(doc.PerformerRowCount(), 0);
    EXPECT_EQ(doc.Title(), "Zvukomat");
    EXPECT_EQ(doc.SelectionKind(), 1);

    window.chooser.current = 0; // nothing to choose from: must not fail
    doc.OnListChosen();
    doc.ShowPerformerSongs();
    EXPECT_EQ(doc.Songs().Count(), 0);
}

TEST_F(DocumentCatalogue, ListFilesThatCannotBeReadAreNamedOnceAndLeftOut) {
    // A folder named like a list file cannot be read as one, whatever rights the user running the
    // test has.
    std::filesystem::create_directory(NativePath(dir_.File("Stara.lst")));
    Load();
    ASSERT_EQ(window_.messages.shown.size(), 1u);
    EXPECT_NE(window_.messages.shown[0].find(dir_.File("Stara.lst")), std::string::npos);
    EXPECT_EQ(window_.chooser.names, (std::vector<std::string>{"Narodna", "zabavna"}));
}

TEST_F(DocumentCatalogue, ClickingAPerformerShowsItsSongsAndTotals) {
    Load();
    window_.performers.marked = {0};
    doc_.ShowPerformerSongs();
    EXPECT_EQ(doc_.CurrentPerformer(), "Ana");
    // Ana's songs have different codes, x and y, yet both show: 1 MB and 2 MB make the 3.00 MB
    // below.
    EXPECT_EQ(test::SongColumn(doc_), (std::vector<std::string>{"Prva", "Druga"}));
    EXPECT_EQ(window_.status.panes[1], "2 pesama");
    EXPECT_EQ(window_.status.panes[2], "3.00  MB");

    // Several marked rows: the topmost one counts.
    window_.performers.marked = {1, 0};
    // With the marks listed as 1, 0 the first one listed wins over the smaller row number, giving
    // Bora.
    doc_.ShowPerformerSongs();
    EXPECT_EQ(doc_.CurrentPerformer(), "Bora");
    EXPECT_EQ(window_.status.panes[1], "1 pesama");

    // No marked row leaves the song pane as it is.
    window_.performers.marked = {};
    doc_.ShowPerformerSongs();
    EXPECT_EQ(test::SongColumn(doc_), (std::vector<std::string>{"Treca"}));
}

TEST_F(DocumentCatalogue, ChoosingAListFile) {
    Load();
    window_.performers.marked = {0};
    doc_.ShowPerformerSongs();
    int performerResets = window_.performers.resets;

    window_.chooser.current = -1; // no current choice: nothing happens
    doc_.OnListChosen();
    window_.chooser.current = 0; // the list already shown: nothing happens
    doc_.OnListChosen();
    EXPECT_EQ(window_.performers.resets, performerResets);
    // Ana's two songs are still there, so choosing the list already shown does not clear the song
    // pane either.
    EXPECT_EQ(doc_.Songs().Count(), 2);

    window_.chooser.current = 1;
    doc_.OnListChosen();
    EXPECT_EQ(doc_.ShownListFile(), 1);
    EXPECT_EQ(PerformerRows(), (std::vector<std::string>{"Ceca"}));
    EXPECT_EQ(doc_.Songs().Count(), 0);
    // Clearing the song pane leaves the status texts of its last fill.
    EXPECT_EQ(window_.status.panes[1], "2 pesama");
}

TEST_F(DocumentCatalogue, AListFileChangedSinceStartUpShowsNoSongs) {
    Load();
    // Same length, other content: the stamp (time) tells the change apart.
    std::string bytes = TempFolder::Read(narodna_);
    // Only the first Ana is replaced, so her second song line is still intact; the 0 songs
    // expected below mean that the changed file is refused as a whole.
    bytes.replace(bytes.find("Ana"), 3, "Ena");
    dir_.Write("Narodna.lst", bytes);
    // A modification time surely unlike the first.
    const std::filesystem::path file = NativePath(narodna_);
    // Moved back 400 days because a rewrite shortly after the first write could otherwise carry
    // the same time, and with equal length the change would go unnoticed.
    std::filesystem::last_write_time(file,
                                     std::filesystem::last_write_time(file) - std::chrono::hours(24 * 400));

    window_.performers.marked = {0};
    doc_.ShowPerformerSongs();
    EXPECT_EQ(doc_.Songs().Count(), 0);
    // Unlike a cleared pane, a fill that finds nothing does write the status texts.
    EXPECT_EQ(window_.status.panes[1], "0 pesama");
    EXPECT_EQ(window_.status.panes[2], "0.00  MB");

    // A file that is gone must end the same way as a changed one; Bora's row is still in the pane
    // from the load.
    unlink(narodna_.c_str());
    window_.performers.marked = {1};
    doc_.ShowPerformerSongs();
    EXPECT_EQ(doc_.Songs().Count(), 0);
    EXPECT_EQ(window_.status.panes[1], "0 pesama");
}

TEST_F(DocumentCatalogue, SongSearchResultsFillTheSongPane) {
    Load();
    doc_.SearchSongs("e");
    // The search looks through both lists although only the first is shown, and each row joins
    // title and performer. The sizes 1.00 and 0.50 MB give the total of 1.50.
    EXPECT_EQ(test::SongColumn(doc_), (std::vector<std::string>{"Treca -Bora", "Cetvrta -Ceca"}));
    EXPECT_EQ(test::SongColumn(doc_, &SongRow::sizeText), (std::vector<std::string>{"1.00 MB", "0.50 MB"}));
    EXPECT_EQ(test::SongColumn(doc_, &SongRow::songKey), (std::vector<std::string>{"k3", "k4"}));
    EXPECT_EQ(window_.status.panes[1], "2 pesama");
    EXPECT_EQ(window_.status.panes[2], "1.50  MB");

    doc_.SearchSongs("nema je");
    EXPECT_EQ(doc_.Songs().Count(), 0);
    EXPECT_EQ(window_.status.panes[1], "0 pesama");
    EXPECT_EQ(window_.status.panes[2], "0.00  MB");
}

} // namespace
} // namespace zv
