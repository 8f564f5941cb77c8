// The document's selection commands driven through the scripted window: adding, the capacity
// question, removing, sorting and starting a new selection.

#include "tests/core/SelectionFixture.h"

#include <filesystem>

namespace zv {
namespace {

using test::Form;
using test::kCorba;
using test::kPesmaC;
using Rows = std::vector<std::pair<std::string, std::string>>;

// The number in the text is not the limit itself: the tests below reach 690 MB without a question
// and get this one when the next song would make it 695.
const char* kPrompt700 =
    "Velicina izbora je presla 700 MB ! Da li zelite da zapocnete formiranje novog izbora ?";
const char* kSaveQuestion = "Da li zelite snimanje izabrane liste pesama  ?";

// The selection starts empty here. Tests that need exact sizes or many rows call AddSong or
// AppendEntry directly instead of going through the panes.
class DocumentSelection : public test::SelectionFixture {};

TEST_F(DocumentSelection, StartsEmptyWithKindOneAndNoFile) {
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(doc_.SelectionKind(), 1);
    EXPECT_TRUE(doc_.Untitled());
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_FALSE(doc_.StopAdding());
    EXPECT_EQ(doc_.FilePath(), "");
    // Nothing writes the selection's status panes before the first update.
    EXPECT_EQ(StatusOfSelection(), "||");
}

TEST_F(DocumentSelection, AddingMarkedSongsRecordsTheShownPerformerAndUpdatesOnceAtTheEnd) {
    ShowSongs(0);
    // The counter is cleared so that it covers just the add. Two songs must cause one repaint, not
    // one for each song.
    window_.selection.repaints = 0;
    AddMarked({0, 2});
    EXPECT_EQ(Entries(), (Rows{{"ABBA", "Waterloo"}, {"ABBA", "Mamma Mia"}}));
    ExpectPaneMirrorsEntries();
    const Selection& s = doc_.SelectionEntries();
    EXPECT_EQ(s.RecencyCode(1), "2023-05");
    EXPECT_EQ(s.SongKey(1), "k3");
    EXPECT_EQ(s.DurationSeconds(0), 275);
    EXPECT_EQ(s.SizeMb(1), 2.0f);
    EXPECT_EQ(window_.selection.repaints, 1);
    // The duration is 275 + 170 = 445 seconds, which is 7:25.
    EXPECT_EQ(StatusOfSelection(), "2 pesama u izboru|5.58  MB|Trajanje : 00:07:25");
    EXPECT_TRUE(doc_.IsModified());

    ShowSongs(1);
    AddMarked({0});
    EXPECT_EQ(Entries().back(), (std::pair<std::string, std::string>{kCorba, kPesmaC}));
    ExpectPaneMirrorsEntries();
}

// After an add the pane shows the last row added; an add that adds nothing moves it nowhere.
TEST_F(DocumentSelection, AnAddShowsTheLastRowAdded) {
    AddThree();
    EXPECT_EQ(window_.selection.shownRow, 2);
    // A row number that no add can produce, so an unchanged value proves that the pane was not
    // scrolled.
    window_.selection.shownRow = -1;
    ShowSongs(0);
    AddMarked({0, 1}); // both already in the selection
    EXPECT_EQ(window_.selection.shownRow, -1);
    window_.performers.marked = {0}; // ABBA: only Mamma Mia is new
    // Adding a whole performer goes through the same duplicate check as marked songs: two of
    // ABBA's three songs are dropped and the third becomes row 3, counted from 0.
    doc_.AddMarkedPerformers();
    EXPECT_EQ(window_.selection.shownRow, 3);
    EXPECT_EQ(Entries().back(), (std::pair<std::string, std::string>{"ABBA", "Mamma Mia"}));
}

// An entry is a duplicate when performer and title match byte for byte. The last add has the code
// and key of the first song, yet it is kept, because "Abba" and "ABBA" differ.
TEST_F(DocumentSelection, ADuplicateIsDroppedSilentlyButCaseMakesADifferentPerformer) {
    ShowSongs(0);
    AddMarked({1});
    // The first add set the flag, so it must be cleared before the repeated one; otherwise the
    // check could not tell who set it.
    doc_.SetModifiedFlag(false);
    AddMarked({1});
    EXPECT_EQ(doc_.SelectionEntries().Count(), 1);
    EXPECT_FALSE(doc_.IsModified()) << "a dropped duplicate changes nothing";
    EXPECT_TRUE(window_.messages.shown.empty());

    doc_.AddSong("Abba", "SOS", 1.0f, "2024-01", "k2", "3:10");
    EXPECT_EQ(Entries(), (Rows{{"ABBA", "SOS"}, {"Abba", "SOS"}}));
    ExpectPaneMirrorsEntries();
}

// With no row to add, the command returns before the closing update: no repaint and no status
// text. Compare an add whose list file has changed, which has marked rows and does write the
// count.
TEST_F(DocumentSelection, NoMarkedSongOrAnEmptySongPaneDoesNothing) {
    ShowSongs(0);
    AddMarked({});
    doc_.ClearSongPane();
    doc_.AddShownSongs();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(window_.selection.repaints, 0);
    EXPECT_EQ(StatusOfSelection(), "||") << "the status texts stay as they were";
}

TEST_F(DocumentSelection, AddingShownSongsTakesEveryRowMarkedOrNot) {
    ShowSongs(0);
    // A single mark is set to show that this command ignores marks; adding just the marked row
    // would give SOS alone.
    window_.songs.marked = {1};
    doc_.AddShownSongs();
    EXPECT_EQ(Entries(), (Rows{{"ABBA", "Waterloo"}, {"ABBA", "SOS"}, {"ABBA", "Mamma Mia"}}));
    EXPECT_EQ(window_.status.panes[3], "3 pesama u izboru");
}

// Rows of a song search can come from different performers, so each brings its own. The title
// stored is the bare one, without the performer that the pane appends to it.
TEST_F(DocumentSelection, SongSearchRowsAddTheirOwnPerformerAndTitle) {
    ShowSongs(2); // the current performer is Ceca; search rows must not take it
    doc_.SearchSongs("s");
    ASSERT_EQ(doc_.SongSearchShown(), true);
    ASSERT_EQ(test::SongColumn(doc_, &SongRow::title), (std::vector<std::string>{"SOS", kPesmaC}));
    // Entries are added in the order in which the marked rows are given, here the second row
    // first, and not in pane order.
    AddMarked({1, 0});
    EXPECT_EQ(Entries(), (Rows{{kCorba, kPesmaC}, {"ABBA", "SOS"}}));
    EXPECT_EQ(doc_.SelectionEntries().SongKey(0), "k4");
    EXPECT_EQ(doc_.SelectionEntries().SizeMb(0), 5.0f);
}

// The songs are read for each marked performer in turn, which leaves the last one, Ceca, as the
// current performer. Since a song pane still showing another performer's rows would then no longer
// agree with it, the pane is emptied.
TEST_F(DocumentSelection, AddingMarkedPerformersReadsTheirSongsFromTheListFile) {
    ShowSongs(1);
    window_.performers.marked = {0, 2};
    doc_.AddMarkedPerformers();
    EXPECT_EQ(Entries(),
              (Rows{{"ABBA", "Waterloo"}, {"ABBA", "SOS"}, {"ABBA", "Mamma Mia"}, {"Ceca", "Kukavica"}}));
    ExpectPaneMirrorsEntries();
    EXPECT_EQ(doc_.CurrentPerformer(), "Ceca");
    // Two marked performers empty the song pane; its status panes keep their texts.
    EXPECT_EQ(doc_.Songs().Count(), 0);
    // The 1 is left over from the single song that was shown before; emptying the pane does not
    // rewrite its count.
    EXPECT_EQ(window_.status.panes[1], "1 pesama");
    EXPECT_EQ(window_.status.panes[3], "4 pesama u izboru");

    // One marked performer leaves the song pane as it is.
    ShowSongs(0);
    window_.performers.marked = {1};
    doc_.AddMarkedPerformers();
    EXPECT_EQ(doc_.Songs().Count(), 3);
    EXPECT_EQ(Entries().back(), (std::pair<std::string, std::string>{kCorba, kPesmaC}));
}

// Row 0 of the hits is Ceca, while row 0 of the list is ABBA. Reading the marked row against the
// list instead of the hits would add the wrong songs.
TEST_F(DocumentSelection, PerformerSearchRowsAddTheSongsOfTheFoundEntry) {
    doc_.SearchPerformers("cec");
    ASSERT_EQ(doc_.PerformerSearchShown(), true);
    ASSERT_EQ(doc_.PerformerRowCount(), 1);
    window_.performers.marked = {0};
    doc_.AddMarkedPerformers();
    EXPECT_EQ(Entries(), (Rows{{"Ceca", "Kukavica"}}));
}

// The catalogue read at start-up holds where the songs stood in the list file. Once the file has
// changed those places can't be relied on, so nothing is read from it, though the same songs are
// still inside.
TEST_F(DocumentSelection, AListFileChangedSinceStartUpAddsNothing) {
    dir_.Write("Narodna.lst", "changed\r\nheader\r\n" + test::NarodnaList());
    window_.performers.marked = {0};
    doc_.AddMarkedPerformers();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    // The update at the end of the command still runs, so the pane shows a count of 0 and not the
    // empty text it had at the start.
    EXPECT_EQ(window_.status.panes[3], "0 pesama u izboru");
}

// The large list: 680 MB, then three songs of 5 MB. The third reaches exactly 690.0 MB, which is
// no prompt; the fourth would pass it.
class CapacityPrompt : public test::SelectionFixture {
protected:
    // Performer 0 of list 1 has four songs, Prva to Cetvrta, added in one command. The question
    // therefore comes in the middle of an add, with three songs already in.
    void AddAllLarge() {
        ShowList(1);
        ShowSongs(0);
        doc_.AddShownSongs();
    }
};

// No answer is scripted, and the scripted window takes that as No. The running total is 680, 685,
// 690, and 695 would pass the limit, so one question is asked and Cetvrta is left out.
TEST_F(CapacityPrompt, NoEndsTheAddWithTheEarlierSongsKept) {
    AddAllLarge();
    EXPECT_EQ(window_.messages.asked, (std::vector<std::string>{kPrompt700}));
    EXPECT_EQ(Entries(), (Rows{{"Veliki", "Prva"}, {"Veliki", "Druga"}, {"Veliki", "Treca"}}));
    EXPECT_EQ(doc_.SelectionEntries().TotalMb(), 690.0f);
    // The flag tells the loop over the remaining songs to end. Without it each further song would
    // ask the same question again.
    EXPECT_TRUE(doc_.StopAdding());
    EXPECT_EQ(window_.files.saveShown, 0);
    ExpectPaneMirrorsEntries();
}

// Yes saves the full selection, starts a new one and then adds the song that did not fit, within
// the same command. The new selection is untitled, so its own save asks for a path and does not
// overwrite the file just written.
TEST_F(CapacityPrompt, YesSavesAndGoesOnInANewSelectionOfKindOne) {
    std::string path = home_.File("prvi.izb");
    window_.messages.answers = {true};
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    AddAllLarge();
    EXPECT_EQ(Entries(), (Rows{{"Veliki", "Cetvrta"}}));
    ExpectPaneMirrorsEntries();
    EXPECT_EQ(doc_.SelectionKind(), 1);
    EXPECT_TRUE(doc_.Untitled());
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_FALSE(doc_.StopAdding());
    EXPECT_EQ(window_.status.panes[3], "1 pesama u izboru");
    std::string saved = test::TempFolder::Read(path);
    // The searched text runs from the kind line straight into the songs, so it also shows that
    // Cetvrta, the song of the new selection, does not stand before them.
    EXPECT_NE(saved.find("\r\n\t1\r\n2024-01\tv1\r\n2024-01\tv2\r\n2024-01\tv3\r\n"), std::string::npos)
        << saved;
}

// A Yes whose save does not take place leaves the selection: the song is not added and the add
// ends, as for No.
TEST_F(CapacityPrompt, YesWithoutASaveKeepsTheSelection) {
    // The three cases stop the save at successive steps: the path, the personal data and the write
    // itself. The outcome for the selection must be the same in each, and just the message
    // differs.
    struct Case {
        const char* what;
        std::optional<std::string> savePath;
        std::optional<PersonalDataForm> personal;
        std::string message;
    } cases[] = {
        {"save chooser cancelled", std::nullopt, Form(), ""},
        {"personal data not confirmed", "ok.izb", std::nullopt,
         "Izbor nije snimljen jer niste uneli svoje licne podatke !"},
        {"file cannot be written", "no/such/folder/x.izb", Form(),
         "Izbor nije snimljen jer fajl nije moguce upisati : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own document and window, since a selection that is already full would
        // ask at a different song in the next round. The fixture's helpers work on its own
        // document, so the steps of AddAllLarge() are written out below.
        CPesnarikDoc doc(dir_.Path(), home_.File("podaci.kfg"));
        test::FakeWindow window;
        window.AttachTo(doc);
        doc.LoadCatalogue();
        window.messages.answers = {true};
        std::string path = c.savePath ? home_.File(*c.savePath) : "";
        if (c.savePath)
            window.files.savePaths = {path};
        else
            window.files.savePaths = {std::nullopt};
        window.personal.entries = {c.personal};
        window.chooser.current = 1;
        doc.OnListChosen();
        window.performers.marked = {0};
        doc.ShowPerformerSongs();
        doc.AddShownSongs();

        EXPECT_EQ(doc.SelectionEntries().Count(), 3);
        EXPECT_TRUE(doc.StopAdding());
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.Untitled());
        EXPECT_EQ(window.status.panes[3], "3 pesama u izboru");
        if (c.message.empty())
            EXPECT_TRUE(window.messages.shown.empty());
        else
            EXPECT_EQ(
                window.messages.shown,
                (std::vector<std::string>{c.message + (c.personal ? path + " (folder ne postoji)" : "")}));
        EXPECT_FALSE(std::filesystem::exists(home_.File("ok.izb")));
    }
}

// The kind decides both the limit and the prompt: kind 0 asks about 640 MB. Loading v1 with its
// 680 MB does not ask, as the check belongs to adding. The new selection does not inherit the kind
// but starts at 1.
TEST_F(CapacityPrompt, ALoadedKindAsksWithItsOwnPromptAndYesStartsKindOne) {
    // A loaded 640 MB selection already past its limit; the next song asks, and Yes saves it to
    // its own file without a chooser.
    std::string path =
        home_.Write("mali.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t0\r\n2024-01\tv1\r\n");
    window_.files.openPaths = {path};
    doc_.OnSelectionOpen();
    ASSERT_EQ(doc_.SelectionKind(), 0);
    window_.messages.answers = {true};
    window_.personal.entries = {Form()};
    ShowList(0);
    ShowSongs(0);
    AddMarked({1});
    EXPECT_EQ(window_.messages.asked,
              (std::vector<std::string>{"Velicina izbora je presla 640 MB ! Da li zelite da "
                                        "zapocnete formiranje novog izbora ?"}));
    // The loaded selection has a file, so this save needs no path, unlike that of a selection
    // built from scratch.
    EXPECT_EQ(window_.files.saveShown, 0);
    EXPECT_NE(test::TempFolder::Read(path).find("\t0\r\n2024-01\tv1\r\n"), std::string::npos);
    EXPECT_EQ(doc_.SelectionKind(), 1);
    EXPECT_EQ(Entries(), (Rows{{"ABBA", "SOS"}}));
}

// Kind 9 is limited by count, not size: the 999 MB here bring up no size question. Waterloo
// becomes entry 1000 and is accepted; SOS would be 1001 and asks, and the missing answer counts as
// No.
TEST_F(CapacityPrompt, AHardDiskSelectionTakesAThousandSongs) {
    std::string path = home_.Write("disk.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t9\r\n");
    window_.files.openPaths = {path};
    doc_.OnSelectionOpen();
    for (int i = 0; i < 999; ++i)
        doc_.AppendEntry("P", std::to_string(i), 1.0f, "c", "k", "");
    ShowSongs(0);
    AddMarked({0, 1});
    EXPECT_EQ(doc_.SelectionEntries().Count(), 1000);
    EXPECT_EQ(window_.messages.asked,
              (std::vector<std::string>{"Broj pesama u izboru ne moze biti veci od 1000 ! "
                                        "Da li zelite da zapocnete formiranje novog izbora ?"}));
    EXPECT_TRUE(doc_.StopAdding());
}

// The duplicate check has to come before the capacity check. Prva is already in the selection, and
// adding its 680 MB again to 690 would otherwise ask about a song that is going to be dropped
// anyway.
TEST_F(CapacityPrompt, ADuplicateNeverAsks) {
    AddAllLarge();
    window_.messages.asked.clear();
    ShowSongs(0);
    AddMarked({0});
    EXPECT_TRUE(window_.messages.asked.empty());
}

// Five entries whose performers are mixed, so removing rows 1 and 3 takes songs of different
// performers and leaves gaps that the remaining rows must close.
class Removing : public test::SelectionFixture {
protected:
    void SetUp() override {
        AddThree();
        ShowSongs(2);
        AddMarked({0});
        ShowSongs(0);
        AddMarked({2});
        // Waterloo, SOS, Pesma ca, Kukavica, Mamma Mia
    }
};

// Row 3 goes before row 1. In the other direction, removing row 1 would move the later entries up
// by one, and row 3 would then be Mamma Mia instead of Kukavica.
TEST_F(Removing, MarkedRowsGoAfterYesFromTheEndBackwards) {
    const Selection& s = doc_.SelectionEntries();
    float mb = s.TotalMb();
    std::int32_t seconds = s.TotalSeconds();
    window_.selection.marked = {1, 3};
    window_.messages.answers = {true};
    doc_.SetModifiedFlag(false);
    doc_.RemoveMarked();
    EXPECT_EQ(window_.messages.asked, (std::vector<std::string>{"Brisanje oznacenih pesama iz liste ?"}));
    EXPECT_EQ(Entries(), (Rows{{"ABBA", "Waterloo"}, {kCorba, kPesmaC}, {"ABBA", "Mamma Mia"}}));
    ExpectPaneMirrorsEntries();
    EXPECT_EQ(s.TotalSeconds(), seconds - 190 - 180);
    // The expected total repeats the steps of the removal: each 1.0 MB is subtracted in double and
    // the result rounded to float. Taking off 2.0 at once could round differently and break the
    // exact comparison.
    float expected = static_cast<float>(static_cast<double>(mb) - 1.0);
    expected = static_cast<float>(static_cast<double>(expected) - 1.0);
    EXPECT_EQ(s.TotalMb(), expected);
    EXPECT_EQ(window_.status.panes[3], "3 pesama u izboru");
    EXPECT_TRUE(doc_.IsModified());
}

// Few and many marked rows are removed in different ways, and both must give the same result.
// Sizes in thirds have no exact float value, and each entry lasts 61 seconds, so the expected
// duration follows from the count alone.
TEST_F(DocumentSelection, RemovingManyMarkedRowsKeepsThePaneAndTotalsRight) {
    for (int i = 0; i < 300; ++i)
        doc_.AppendEntry("P", std::to_string(i), static_cast<float>(i) / 3.0f, "c", "k", "1:01");
    for (int count : {2, 200}) {
        SCOPED_TRACE(count);
        std::vector<int> marked;
        for (int r = 0; r < count; ++r)
            marked.push_back(r * (doc_.SelectionEntries().Count() / count));
        window_.selection.marked = marked;
        window_.messages.answers = {true};
        std::int32_t before = doc_.SelectionEntries().Count();
        doc_.RemoveMarked();
        EXPECT_EQ(doc_.SelectionEntries().Count(), before - count);
        ExpectPaneMirrorsEntries();
        EXPECT_EQ(doc_.SelectionEntries().TotalSeconds(), 61 * doc_.SelectionEntries().Count());
        EXPECT_EQ(window_.status.panes[3], std::to_string(before - count) + " pesama u izboru");
    }
    // The many rows went in one pass: the pane read its rows again where it stood.
    EXPECT_EQ(window_.selection.rearranges, 1);
    EXPECT_EQ(window_.selection.resets, 0);
}

// The answers run out on purpose: a question without a scripted answer counts as No. The count of
// questions stays at 1, so the call without marks returned before asking.
TEST_F(Removing, NoOrNoMarkedRowChangesNothing) {
    window_.selection.marked = {0};
    doc_.RemoveMarked(); // the scripted answer is No
    window_.selection.marked.clear();
    doc_.RemoveMarked();
    EXPECT_EQ(window_.messages.asked.size(), 1u) << "no marked row asks nothing";
    EXPECT_EQ(doc_.SelectionEntries().Count(), 5);
    window_.messages.answers = {false};
    doc_.RemoveAll();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 5);
}

// The save comes first so that the selection has a file and a cleared modified flag; the flag seen
// after the removal was then set by the removal itself.
TEST_F(Removing, RemoveAllEmptiesButKeepsKindFileAndPersonalData) {
    std::string path = home_.File("izbor.izb");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    ASSERT_TRUE(doc_.OnSelectionSave());
    window_.messages.answers = {true, true};
    doc_.RemoveAll();
    EXPECT_EQ(window_.messages.asked.back(), "Brisanje svih pesama iz izborne liste ?");
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(window_.selection.rows.size(), 0u);
    EXPECT_EQ(StatusOfSelection(), "0 pesama u izboru|0.00  MB|Trajanje : 00:00:00");
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_FALSE(doc_.Untitled());
    EXPECT_EQ(doc_.FilePath(), path);
    // Also an empty selection is marked modified.
    doc_.SetModifiedFlag(false);
    doc_.RemoveAll();
    EXPECT_TRUE(doc_.IsModified());
}

// The order compares bytes, so capital B (0x42) comes before a (0x61) and b. The sizes 1, 2, 4 and
// 8 add up differently for each set of entries, so a total shows exactly which ones are in it.
TEST_F(DocumentSelection, SortingOrdersByPerformerThenTitleInByteOrder) {
    doc_.AddSong("b", "x", 1.0f, "c1", "k1", "1:00");
    doc_.AddSong("a", "z", 2.0f, "c2", "k2", "2:00");
    doc_.AddSong("a", "y", 4.0f, "c3", "k3", "4:00");
    doc_.AddSong("B", "x", 8.0f, "c4", "k4", "8:00");
    window_.selection.marked = {1};
    doc_.SetModifiedFlag(false);
    const int waits = window_.wait.shown;
    doc_.SortSelection();
    EXPECT_EQ(Entries(), (Rows{{"B", "x"}, {"a", "y"}, {"a", "z"}, {"b", "x"}}));
    ExpectPaneMirrorsEntries();
    EXPECT_EQ(window_.selection.resets, 1); // all rows in a new order: the pane starts at the first
    EXPECT_EQ(window_.wait.shown, waits + 1);
    EXPECT_TRUE(window_.selection.marked.empty());
    EXPECT_TRUE(doc_.IsModified());
    const Selection& s = doc_.SelectionEntries();
    EXPECT_EQ(s.SongKey(1), "k3");
    EXPECT_EQ(s.SizeMb(1), 4.0f);
    EXPECT_EQ(s.DurationSeconds(1), 240);
    // The moved entry takes its own size and duration out of the totals.
    window_.selection.marked = {1};
    window_.messages.answers = {true};
    doc_.RemoveMarked();
    // 15 - 4 = 11 MB and 900 - 240 = 660 seconds: size and duration moved together with "a", "y".
    // Had they stayed at their old row, 2 MB and 120 seconds would have gone.
    EXPECT_EQ(s.TotalMb(), 11.0f);
    EXPECT_EQ(s.TotalSeconds(), 660);
}

// AppendEntry lets equal entries in, where AddSong would drop the second. The first pass exchanges
// "first" with "third", which puts it behind "second", and equal entries are not exchanged
// afterwards. A stable sort would give third, first, second, so replacing the algorithm changes
// what users see.
TEST_F(DocumentSelection, TheExchangeSortDecidesTheOrderOfEqualEntries) {
    doc_.AppendEntry("B", "t", 0.0f, "c", "first", "");
    doc_.AppendEntry("B", "t", 0.0f, "c", "second", "");
    doc_.AppendEntry("A", "t", 0.0f, "c", "third", "");
    doc_.SortSelection();
    const Selection& s = doc_.SelectionEntries();
    EXPECT_EQ(s.SongKey(0), "third");
    EXPECT_EQ(s.SongKey(1), "second");
    EXPECT_EQ(s.SongKey(2), "first");
}

// The flag is set without looking at whether any row moved, as it is when an empty selection is
// cleared.
TEST_F(DocumentSelection, SortingAnEmptySelectionMarksItModified) {
    doc_.SortSelection();
    EXPECT_TRUE(doc_.IsModified());
}

class NewSelectionCommand : public test::SelectionFixture {};

// The modified flag alone decides whether the question is asked; the number of songs plays no
// part, so three songs go without one here.
TEST_F(NewSelectionCommand, AnUnchangedSelectionIsEmptiedWithoutAQuestion) {
    AddThree();
    doc_.SetModifiedFlag(false);
    doc_.OnSelectionNew();
    EXPECT_TRUE(window_.messages.asked.empty());
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(window_.selection.rows.size(), 0u);
    EXPECT_EQ(StatusOfSelection(), "0 pesama u izboru|0.00  MB|Trajanje : 00:00:00");
}

TEST_F(NewSelectionCommand, NoStartsTheNewSelectionAndResetsTheOrdersPersonalData) {
    // A loaded selection carries someone else's data and kind 2.
    std::string other =
        home_.Write("drugi.izb", "\tMarko\r\n\tDruga 2\r\n\tNis\r\n\t018\r\n\tm@x\t1\r\n\t2\r\n");
    window_.files.openPaths = {other};
    doc_.OnSelectionOpen();
    ASSERT_EQ(doc_.OrderPersonalData()[0], "Marko");
    ASSERT_EQ(doc_.SelectionKind(), 2);
    // The loaded file has no songs and leaves the selection unmodified. Adding some is what makes
    // the next command ask.
    AddThree();
    doc_.OnSelectionNew();
    EXPECT_EQ(window_.messages.asked, (std::vector<std::string>{kSaveQuestion}));
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(doc_.SelectionKind(), 1);
    EXPECT_TRUE(doc_.Untitled());
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.FilePath(), other) << "the path stays; untitled makes the next save ask";
    // Values 0 to 4 come from the stored data (a first run: one blank each); delivery stays.
    EXPECT_EQ(doc_.OrderPersonalData(), (PersonalData{" ", " ", " ", " ", " ", "1"}));
}

// A Yes is a condition, not just an offer: when the save does not take place, the command stops
// before anything is emptied.
TEST_F(NewSelectionCommand, YesWhoseSaveIsCancelledKeepsTheSelection) {
    AddThree();
    window_.messages.answers = {true};
    window_.files.savePaths = {std::nullopt};
    doc_.OnSelectionNew();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 3);
    EXPECT_TRUE(doc_.IsModified());
    ExpectPaneMirrorsEntries();
}

TEST_F(NewSelectionCommand, YesSavesFirst) {
    AddThree();
    std::string path = home_.File("novi.izb");
    window_.messages.answers = {true};
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    doc_.OnSelectionNew();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    // The save had cleared the untitled flag, and starting the new selection sets it again.
    // Otherwise the next save would write over the file just made, whose path is kept.
    EXPECT_TRUE(doc_.Untitled());
}

} // namespace
} // namespace zv
