// Saving, loading and closing through the document with the scripted window, and the personal
// data that goes with them.

#include "tests/core/FileSizeLimit.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/SelectionFixture.h"

#include <filesystem>

namespace zv {
namespace {

#ifndef _WIN32
using test::FileSizeLimit;
#endif
using test::Form;
using test::kCorba;
using test::kPesmaC;
using test::TempFolder;
using Rows = std::vector<std::pair<std::string, std::string>>;

const std::string kSaveQuestion = "Da li zelite snimanje izabrane liste pesama  ?";
const std::string kNoPersonalData = "Izbor nije snimljen jer niste uneli svoje licne podatke !";
// Messages are compared whole. A text ending in a colon and a blank is a prefix: a test appends
// the path or the count, and for a failed write also the reason in parentheses.
const std::string kCannotWrite = "Izbor nije snimljen jer fajl nije moguce upisati : ";
const std::string kCannotOpen = "Fajl nije moguce otvoriti : ";
const std::string kNotFound = "Broj pesama koje nisu pronadjene u listama : ";

// What the three songs of AddThree() are saved as, after the given header.
std::string Saved(const std::string& header) {
    // A song line holds the recency code, a tab and the song key, ended by CR LF. Performer and
    // title are not written, so a load has to look them up in the lists by code and key.
    return header + "2024-01\tk1\r\n2024-01\tk2\r\n2022-02\tk4\r\n";
}
// Six lines that start with a tab, unlike the song lines. The fifth carries the e-mail and, after
// a second tab, the delivery; the sixth holds the selection kind. The accented letters are single
// bytes, so the expected text must not be turned into UTF-8.
const std::string kFormHeader =
    "\tAna \xc8oli\xe6\r\n\tUlica 1\r\n\t11000 Beograd\r\n\t011 123\r\n\tana@example.org\t1\r\n\t1\r\n";

// Each test here starts with three songs in a modified, untitled document, so the first save has
// something to write and no path to write it to.
class SavingSelection : public test::SelectionFixture {
protected:
    void SetUp() override { AddThree(); }
};

TEST_F(SavingSelection, TheFirstSaveAsksForAFileThenForThePersonalData) {
    std::string path = home_.File("izbor.izb");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    EXPECT_TRUE(doc_.OnSelectionSave());
    EXPECT_EQ(TempFolder::Read(path), Saved(kFormHeader));
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_FALSE(doc_.Untitled());
    EXPECT_EQ(doc_.FilePath(), path);
    // The dialog opened with the order's data (a first run: empty, delivery 0 so in person).
    ASSERT_EQ(window_.personal.opened.size(), 1u);
    // On a first run the stored copy holds a single blank per text field, while the order's copy
    // is empty. The empty name here shows that the dialog is filled from the order's copy.
    EXPECT_EQ(window_.personal.opened[0].name, "");
    EXPECT_EQ(window_.personal.opened[0].delivery, 0);
    // Both copies hold the confirmed values.
    PersonalData confirmed = {"Ana \xc8oli\xe6", "Ulica 1",         "11000 Beograd",
                              "011 123",         "ana@example.org", "1"};
    EXPECT_EQ(doc_.OrderPersonalData(), confirmed);
    EXPECT_EQ(doc_.StoredPersonalData(), confirmed);
}

// Saves twice without a change in between, then once more after adding a song. The document's
// modified flag decides whether a save writes; the path kept from the first save replaces the
// chooser.
TEST_F(SavingSelection, ASavedUnchangedSelectionIsNotWrittenAgainAndAChangedOneNeedsNoChooser) {
    std::string path = home_.File("izbor.izb");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form(), Form(2)};
    ASSERT_TRUE(doc_.OnSelectionSave());
    // With the file gone, a second save that wrote anything would bring it back, so its absence
    // afterwards proves that the save returned true without writing.
    std::filesystem::remove(path);
    EXPECT_TRUE(doc_.OnSelectionSave());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(window_.personal.opened.size(), 1u);

    ShowSongs(2);
    AddMarked({0});
    EXPECT_TRUE(doc_.OnSelectionSave());
    EXPECT_EQ(window_.files.saveShown, 1);
    EXPECT_EQ(window_.personal.opened.size(), 2u);
    EXPECT_EQ(window_.personal.opened[1].delivery, 1) << "the dialog shows the data confirmed before";
    std::string expected = kFormHeader;
    // The text tab, 1, CR LF occurs twice in the header: first as the delivery at the end of the
    // e-mail line, then as the kind. find() takes the first one, so the delivery becomes 2 as in
    // Form(2) and the kind stays 1.
    expected.replace(expected.find("\t1\r\n"), 4, "\t2\r\n");
    EXPECT_EQ(TempFolder::Read(path), Saved(expected) + "2024-03\tk5\r\n");
}

TEST_F(SavingSelection, ACancelledChooserShowsNoDialogAndWritesNothing) {
    // A nullopt entry is a cancel. No form is scripted because the save has to give up before it
    // reaches the personal data.
    window_.files.savePaths = {std::nullopt};
    EXPECT_FALSE(doc_.OnSelectionSave());
    EXPECT_TRUE(window_.personal.opened.empty());
    EXPECT_TRUE(doc_.Untitled());
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.FilePath(), "");
}

TEST_F(SavingSelection, UnconfirmedPersonalDataWritesNothingAndKeepsBothCopies) {
    std::string path = home_.File("izbor.izb");
    window_.files.savePaths = {path};
    PersonalDataForm noPhone = Form();
    // A field of blanks counts as missing. The fake dialog refuses this entry, records the message
    // and goes on to the next one, the nullopt, which cancels. One run of the dialog thus covers
    // both a refusal and a cancel.
    noPhone.phone = "   ";
    window_.personal.entries = {noPhone, std::nullopt};
    EXPECT_FALSE(doc_.OnSelectionSave());
    EXPECT_EQ(window_.personal.refusals, (std::vector<std::string>{"Niste uneli broj telefona !"}));
    EXPECT_EQ(window_.messages.shown, (std::vector<std::string>{kNoPersonalData}));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The path is set as soon as the chooser confirms it, before the data is asked for. A path
    // that is set therefore does not mean that a file was written; Untitled() still tells that.
    EXPECT_EQ(doc_.FilePath(), path) << "the chosen path stays set";
    EXPECT_TRUE(doc_.Untitled());
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.OrderPersonalData(), PersonalData{});
    // The first-run values of the stored copy: one blank in the five text fields and an empty
    // delivery. The order's copy has those blanks trimmed away, which is why it equals a default
    // PersonalData.
    EXPECT_EQ(doc_.StoredPersonalData(), (PersonalData{" ", " ", " ", " ", " ", ""}));
}

#ifdef _WIN32
TEST_F(SavingSelection, AFailedWriteKeepsTheOldFileAndTheFlags) {
    ZV_SKIP_ON_WINDOWS("the write is cut short by a POSIX file size limit");
}
#else
TEST_F(SavingSelection, AFailedWriteKeepsTheOldFileAndTheFlags) {
    std::string path = home_.Write("izbor.izb", "the old selection\r\n");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    {
        // Sixteen bytes is less than the header alone, so the write fails part of the way through.
        // The block ends the limit before the results are checked.
        FileSizeLimit limit(16);
        EXPECT_FALSE(doc_.OnSelectionSave());
    }
    EXPECT_EQ(window_.messages.shown,
              (std::vector<std::string>{kCannotWrite + path + " (fajl je prevelik)"}));
    EXPECT_EQ(TempFolder::Read(path), "the old selection\r\n");
    // The default-constructed iterator is the end, so this counts the entries of the folder. The
    // old file is the one entry expected; a partly written file left beside it would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_.Path()), {}), 1)
        << "no temporary file left";
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_TRUE(doc_.Untitled());
}
#endif

// The cases run in turn on one document, so their order matters. The successful save has to be
// last: after it the document has a file of its own and would not show the chooser again, and the
// check after the loop needs the unmodified state it leaves.
TEST_F(SavingSelection, ClosingOffersToSaveAndStaysOpenWhenTheSaveFails) {
    struct Case {
        const char* what;
        std::deque<bool> answers;
        std::optional<std::string> savePath;
        bool closes;
    } cases[] = {
        {"No", {false}, std::nullopt, true},
        {"Yes, chooser cancelled", {true}, std::nullopt, false},
        {"Yes, saved", {true}, "zatvaranje.izb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record of questions is emptied per case, so the check below proves that exactly one
        // question was asked this time. The scripts are replaced too, because an answer or form
        // left unused by one case would otherwise reach the next.
        window_.messages.asked.clear();
        window_.messages.answers = c.answers;
        window_.files.savePaths = {c.savePath ? std::optional(home_.File(*c.savePath)) : std::nullopt};
        window_.personal.entries = {Form()};
        // Sets the starting state by hand, so a case does not depend on what the one before it did
        // to the flag.
        doc_.SetModifiedFlag(true);
        EXPECT_EQ(doc_.SaveModified(), c.closes);
        EXPECT_EQ(window_.messages.asked, (std::vector<std::string>{kSaveQuestion}));
    }
    window_.messages.asked.clear();
    EXPECT_TRUE(doc_.SaveModified()) << "saved: nothing to ask";
    EXPECT_TRUE(window_.messages.asked.empty());
}

class LoadingSelection : public test::SelectionFixture {};

// The songs stand in the file in another order than in the lists, and the last line ends in a bare
// LF instead of CR LF. The entries must follow the file, and the last key must still be found.
TEST_F(LoadingSelection, ALoadRebuildsTheSelectionFromTheListsInFileOrder) {
    std::string path =
        home_.Write("izbor.izb", "\tMarko\r\n\tDruga 2\r\n\tNis\r\n\t018\r\n\tm@x\t2\r\n\t0\r\n"
                                 "2024-03\tk5\r\n2022-02\tk4\r\n2024-01\tk1\n");
    window_.files.openPaths = {path};
    // The cursor may have been shown while the fixture was set up, so the test measures the
    // increase: one wait for the load, and a depth of 0 at the end shows that it was closed again.
    int waitsBefore = window_.wait.shown;
    doc_.OnSelectionOpen();
    EXPECT_EQ(Entries(), (Rows{{"Ceca", "Kukavica"}, {kCorba, kPesmaC}, {"ABBA", "Waterloo"}}));
    ExpectPaneMirrorsEntries();
    EXPECT_EQ(doc_.SelectionKind(), 0);
    // The header of the file replaces the order's copy alone. The stored copy, the one written to
    // the personal data file at close, changes when the dialog is confirmed, not by a load.
    EXPECT_EQ(doc_.OrderPersonalData(), (PersonalData{"Marko", "Druga 2", "Nis", "018", "m@x", "2"}));
    EXPECT_EQ(doc_.StoredPersonalData(), (PersonalData{" ", " ", " ", " ", " ", ""}))
        << "stored data untouched";
    // A load that brings songs leaves the document modified although it matches its file, so
    // closing straight afterwards asks about saving.
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_FALSE(doc_.Untitled());
    EXPECT_EQ(doc_.FilePath(), path);
    EXPECT_EQ(window_.status.panes[3], "3 pesama u izboru");
    EXPECT_EQ(window_.status.panes[5], "Trajanje : 00:12:35");
    EXPECT_TRUE(window_.messages.shown.empty());
    EXPECT_EQ(window_.wait.depth, 0);
    EXPECT_EQ(window_.wait.shown, waitsBefore + 1);
}

TEST_F(LoadingSelection, AnEmptySelectionFileGivesAnUnmodifiedEmptySelection) {
    AddThree();
    // Six header lines and no song line. The kind 9 is taken over from the file as it stands.
    std::string path = home_.Write("prazan.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t9\r\n");
    window_.files.openPaths = {path};
    window_.messages.answers = {false};
    doc_.OnSelectionOpen();
    EXPECT_EQ(window_.messages.asked, (std::vector<std::string>{kSaveQuestion}));
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(window_.selection.rows.size(), 0u);
    // Unlike a load with songs, an empty one clears the modified flag, even though the selection
    // replaced here was modified.
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.SelectionKind(), 9);
    EXPECT_EQ(doc_.SelectionEntries().TotalMb(), 0.0f);
}

TEST_F(LoadingSelection, AFileThatCannotBeOpenedChangesNothing) {
    AddThree();
    // The chooser hands over a path at which no file was created. The open has to fail before the
    // old selection is cleared, or the three songs checked below would be lost.
    std::string path = home_.File("nema.izb");
    window_.files.openPaths = {path};
    window_.messages.answers = {false};
    doc_.OnSelectionOpen();
    EXPECT_EQ(window_.messages.shown, (std::vector<std::string>{kCannotOpen + path}));
    EXPECT_EQ(doc_.SelectionEntries().Count(), 3);
    ExpectPaneMirrorsEntries();
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_TRUE(doc_.Untitled());
    // A failed load does not take over the path, in contrast to an unfinished save, which keeps
    // the chosen one.
    EXPECT_EQ(doc_.FilePath(), "");
    EXPECT_EQ(window_.wait.depth, 0);
}

TEST_F(LoadingSelection, YesWhoseSaveIsCancelledDoesNotStartTheLoad) {
    AddThree();
    window_.messages.answers = {true};
    window_.files.savePaths = {std::nullopt};
    // This path stays unused in the script: a cancelled save ends the command before the open
    // chooser is shown. If the load went on regardless, the three unsaved songs would be gone.
    window_.files.openPaths = {home_.Write("x.izb", "\t\r\n")};
    doc_.OnSelectionOpen();
    EXPECT_EQ(window_.files.openShown, 0);
    EXPECT_EQ(doc_.SelectionEntries().Count(), 3);
    EXPECT_EQ(window_.wait.depth, 0);
}

TEST_F(LoadingSelection, ACancelledOpenChooserChangesNothing) {
    AddThree();
    doc_.OnSelectionOpen(); // No to saving, then the chooser's script is empty: cancelled
    EXPECT_EQ(window_.files.openShown, 1);
    EXPECT_EQ(doc_.SelectionEntries().Count(), 3);
    EXPECT_TRUE(doc_.IsModified());
}

TEST_F(LoadingSelection, SongsNoListHoldsAreKeptWithTheirTextsAndCounted) {
    const std::string file = "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t1\r\n"
                             "2024-01\tk1\r\n2019-01\tstari kljuc\r\n2024-01\tK2\r\n";
    std::string path = home_.Write("stari.izb", file);
    window_.files.openPaths = {path};
    doc_.OnSelectionOpen();
    // Two of the three lines are missing from the lists: "stari kljuc", and "K2", since keys are
    // matched with their case and the list has "k2". Each is kept with an empty performer and its
    // key as the title.
    EXPECT_EQ(window_.messages.shown, (std::vector<std::string>{kNotFound + "2"}));
    EXPECT_EQ(Entries(), (Rows{{"ABBA", "Waterloo"}, {"", "stari kljuc"}, {"", "K2"}}));
    const Selection& s = doc_.SelectionEntries();
    EXPECT_EQ(s.RecencyCode(1), "2019-01");
    EXPECT_EQ(s.SongKey(1), "stari kljuc");
    EXPECT_EQ(s.SizeMb(1), 0.0f);
    EXPECT_EQ(s.DurationSeconds(1), 0);

    // Saving it again writes every song line back as it was.
    window_.personal.entries = {PersonalDataForm{"a", "b", "c", "d", "e", 1}};
    ASSERT_TRUE(doc_.OnSelectionSave());
    EXPECT_EQ(window_.files.saveShown, 0) << "a loaded selection is saved to its own file";
    // The bytes can match because the form confirms the same values as the header, a to e and
    // delivery 1, and the kind 1 is kept from the load.
    EXPECT_EQ(TempFolder::Read(path), file);
}

TEST_F(LoadingSelection, ASavedSelectionLoadsBackWithTheSameEntriesAndTotals) {
    AddThree();
    // Adds a song from a second list, so the reload has to search more than the list shown first.
    ShowList(1);
    ShowSongs(0);
    AddMarked({0});
    std::string path = home_.File("puni.izb");
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    ASSERT_TRUE(doc_.OnSelectionSave());
    Rows before = Entries();
    float mb = doc_.SelectionEntries().TotalMb();
    std::int32_t seconds = doc_.SelectionEntries().TotalSeconds();

    // A second document on the same list folder shares no state with the first, so its texts,
    // sizes and durations can come only from the lists, by way of the codes and keys in the file.
    // The catalogue has to be loaded before the selection, or there is nothing to find the songs
    // in.
    CPesnarikDoc other(dir_.Path(), "");
    other.LoadCatalogue();
    SelectionLoad load = other.LoadSelectionFile(path);
    ASSERT_TRUE(load.opened);
    EXPECT_EQ(load.Missing(), 0);
    const Selection& s = other.SelectionEntries();
    ASSERT_EQ(s.Count(), static_cast<std::int32_t>(before.size()));
    for (std::int32_t i = 0; i < s.Count(); ++i)
        EXPECT_EQ(std::make_pair(s.Performer(i), s.Title(i)), before[static_cast<std::size_t>(i)]);
    EXPECT_EQ(s.TotalMb(), mb);
    EXPECT_EQ(s.TotalSeconds(), seconds);
    EXPECT_EQ(other.SelectionKind(), 1);
}

TEST_F(LoadingSelection, ClosingRightAfterALoadRewritesTheLoadedFileWithoutAChooser) {
    std::string path =
        home_.Write("izbor.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t2\r\n\t3\r\n2024-01\tk2\r\n");
    window_.files.openPaths = {path};
    doc_.OnSelectionOpen();
    window_.messages.answers = {true};
    window_.personal.entries = {Form()};
    EXPECT_TRUE(doc_.SaveModified());
    EXPECT_EQ(window_.files.saveShown, 0);
    EXPECT_EQ(window_.personal.opened[0].name, "a");
    EXPECT_EQ(window_.personal.opened[0].delivery, 2);
    std::string header = kFormHeader;
    // rfind() takes the last match, the kind line, and leaves the delivery at 1. The file had
    // delivery 2 and kind 3: the confirmed form overrides the delivery, while the kind survives
    // from the load.
    header.replace(header.rfind("\t1\r\n"), 4, "\t3\r\n");
    EXPECT_EQ(TempFolder::Read(path), header + "2024-01\tk2\r\n");
}

TEST_F(LoadingSelection, AFileWhoseLastLineEndsInABareCrFindsItsLastSong) {
    std::string path =
        home_.Write("izbor.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t1\r\n2024-01\tk1\r\n2024-01\tk2\r");
    // Calls the load directly, without chooser or messages, so the result itself reports what was
    // missing. The CR at the very end belongs to the line end: left in the key it would give "k2"
    // plus CR, which is in no list.
    SelectionLoad load = doc_.LoadSelectionFile(path);
    ASSERT_TRUE(load.opened);
    EXPECT_EQ(load.Missing(), 0);
    EXPECT_EQ(Entries(), (Rows{{"ABBA", "Waterloo"}, {"ABBA", "SOS"}}));
    EXPECT_EQ(doc_.SelectionEntries().SongKey(1), "k2");
    EXPECT_TRUE(window_.messages.shown.empty());
}

// A list whose song keys hold ';': the key is the rest of the line after its sixth ';'.
TEST(LoadingSongKeys, ASongWhoseKeyHoldsSeparatorsIsFoundAgainAfterASave) {
    TempFolder lists;
    // The first song line ends in ";g;h" and the second in ";h", so both end in ";h". A search
    // that compared line ends alone would give "Prva" for the key "h" as well.
    lists.Write("Zarez.lst",
                "Lista\r\n;;;;;;\r\n" + test::SongLine("2024-04", "3:00", "1048576", "Dule", "Prva", "g;h") +
                    "\r\n" + test::SongLine("2024-04", "2:00", "2097152", "Dule", "Druga", "h") + "\r\n");
    TempFolder home;
    test::FakeWindow window;
    CPesnarikDoc doc(lists.Path(), home.File("podaci.kfg"));
    window.AttachTo(doc);
    doc.LoadCatalogue();
    // The document reads the marked rows from the panes. The performer's songs have to be shown
    // before the song rows 0 and 1 mean anything to AddMarkedSongs().
    window.performers.marked = {0};
    doc.ShowPerformerSongs();
    window.songs.marked = {0, 1};
    doc.AddMarkedSongs();
    std::string path = home.File("zarez.izb");
    window.files.savePaths = {path};
    window.personal.entries = {Form()};
    ASSERT_TRUE(doc.OnSelectionSave());
    EXPECT_EQ(TempFolder::Read(path), kFormHeader + "2024-04\tg;h\r\n2024-04\th\r\n");

    CPesnarikDoc other(lists.Path(), "");
    other.LoadCatalogue();
    SelectionLoad load = other.LoadSelectionFile(path);
    ASSERT_TRUE(load.opened);
    EXPECT_EQ(load.Missing(), 0);
    const Selection& s = other.SelectionEntries();
    ASSERT_EQ(s.Count(), 2);
    // Each saved song is its own line again, not the first line whose key merely ends alike.
    EXPECT_EQ(std::make_pair(s.Title(0), s.SongKey(0)),
              std::make_pair(std::string("Prva"), std::string("g;h")));
    EXPECT_EQ(std::make_pair(s.Title(1), s.SongKey(1)),
              std::make_pair(std::string("Druga"), std::string("h")));
    // The sizes are 1048576 and 2097152 bytes, 1 MB and 2 MB, whose sum is exact in a float. The
    // durations 3:00 and 2:00 are 180 + 120 = 300 seconds. A wrong match for either song would
    // change both totals.
    EXPECT_EQ(s.TotalMb(), 3.0f);
    EXPECT_EQ(s.TotalSeconds(), 300);
}

// Holds just a folder: the personal data is read by the document's constructor, so each test has
// to prepare the path before it creates its own document.
class PersonalDataOfDocument : public testing::Test {
protected:
    TempFolder dir_;
};

TEST_F(PersonalDataOfDocument, IsLoadedAtConstructionAndKeptAtClose) {
    std::string path = dir_.Write("podaci.kfg", " Ana \r\nUlica 1\r\nMesto\r\nTel\r\nmail\r\nx\r\n");
    CPesnarikDoc doc(dir_.Path(), path);
    test::FakeWindow window;
    window.AttachTo(doc);
    EXPECT_EQ(doc.StoredPersonalData(), (PersonalData{" Ana ", "Ulica 1", "Mesto", "Tel", "mail", "x"}));
    // The same line of the file gives two values: the stored copy keeps " Ana " with its blanks,
    // and the order's copy is trimmed to "Ana".
    EXPECT_EQ(doc.OrderPersonalData(), (PersonalData{"Ana", "Ulica 1", "Mesto", "Tel", "mail", "x"}));

    // Cancelling changes neither copy.
    window.personal.entries = {std::nullopt};
    EXPECT_FALSE(doc.EditPersonalData());
    EXPECT_EQ(window.personal.opened[0].delivery, 0) << "delivery x reads as 0";
    EXPECT_EQ(doc.StoredPersonalData()[0], " Ana ");

    // Confirmed values are kept as typed, blanks included, in both copies and in the file.
    PersonalDataForm typed = test::Form(2);
    typed.name = "  Ana  ";
    window.personal.entries = {typed};
    EXPECT_TRUE(doc.EditPersonalData());
    EXPECT_EQ(doc.OrderPersonalData()[kNameField], "  Ana  ");
    EXPECT_EQ(doc.OrderPersonalData()[kDeliveryField], "2");
    EXPECT_EQ(doc.StoredPersonalData(), doc.OrderPersonalData());
    doc.OnCloseDocument();
    EXPECT_TRUE(window.messages.shown.empty());
    // The personal data file has six plain lines without the tabs of a selection file, with the
    // delivery on a line of its own. It is written at close from the values confirmed above.
    EXPECT_EQ(TempFolder::Read(path),
              "  Ana  \r\nUlica 1\r\n11000 Beograd\r\n011 123\r\nana@example.org\r\n2\r\n");
}

TEST_F(PersonalDataOfDocument, AFirstRunClosesWithFiveBlankLinesAndCreatesTheFolder) {
    std::string path = dir_.File("config/zvukomat/podaci.kfg");
    CPesnarikDoc doc(dir_.Path(), path);
    // No window is attached, so the close has to manage without one. The five blank lines and the
    // empty sixth are the first-run values of the stored copy, and both missing folder levels are
    // created on the way.
    doc.OnCloseDocument();
    EXPECT_EQ(TempFolder::Read(path), " \r\n \r\n \r\n \r\n \r\n\r\n");
}

TEST_F(PersonalDataOfDocument, AFileThatCannotBeWrittenIsReportedAndTheCloseGoesOn) {
    std::string path = dir_.File("podaci.kfg");
    CPesnarikDoc doc(dir_.Path(), path);
    test::FakeWindow window;
    window.AttachTo(doc);
    // A folder at the file's own path makes the write fail. It is created after the document, so
    // the constructor still met the plain first-run case and the message comes from the close
    // alone.
    std::filesystem::create_directory(path);
    doc.OnCloseDocument();
    EXPECT_EQ(
        window.messages.shown,
        (std::vector<std::string>{"Licni podaci nisu snimljeni u fajl : " + path + " (nije obican fajl)"}));
}

} // namespace
} // namespace zv
