// Fault tests of the list files: a list folder that cannot be read, and a list file that vanishes,
// shrinks, changes or turns into a folder after the index was built, met by a read of songs, an
// add of a performer, a song search and a selection load. Each time the user is told what
// happened where a message is due, nothing already in the selection is lost, and the program
// goes on with what it can still read.

#include "document/CPesnarikDoc.h"
#include "tests/core/CliRunner.h"
#include "tests/core/FakeWindow.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zv {
namespace {

using test::FakeWindow;
using test::SongLine;
using test::TempFolder;
using Rows = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::string>;

const std::string kNoListFiles = "Nema *.lst fajlova u folderu u kome je smesten program !";
const std::string kUnreadableFolder = "Folder sa listama nije moguce procitati : ";
const std::string kUnreadableListFiles = "Ovi fajlovi sa listama ne mogu da se procitaju i izostavljeni su :";
const std::string kListChanged = "Lista je promenjena posle pokretanja programa, ponovo pokrenite program : ";
const std::string kSongsFound = "Broj nadjenih pesama : ";
const std::string kNotFound = "Broj pesama koje nisu pronadjene u listama : ";
const std::string kCannotOpen = "Fajl nije moguce otvoriti : ";

Rows EntriesOf(const CPesnarikDoc& doc) {
    Rows rows;
    const Selection& s = doc.SelectionEntries();
    for (std::int32_t i = 0; i < s.Count(); ++i)
        rows.emplace_back(s.Performer(i), s.Title(i));
    return rows;
}

// ---- A list folder that cannot be read -------------------------------------------------------

// The program runs on without any list: nothing to choose, no rows, and every command still
// does what it can.
void ExpectTheProgramGoesOnWithoutLists(CPesnarikDoc& doc, FakeWindow& window, const TempFolder& home) {
    EXPECT_EQ(window.chooser.fills, 0);
    EXPECT_EQ(doc.PerformerRowCount(), 0);
    EXPECT_EQ(doc.SelectionKind(), 1);
    EXPECT_EQ(doc.Title(), "Zvukomat");
    window.messages.shown.clear();

    window.chooser.current = 0;
    doc.OnListChosen();
    window.performers.marked = {0};
    doc.ShowPerformerSongs();
    doc.AddMarkedPerformers();
    EXPECT_EQ(doc.Songs().Count(), 0);
    doc.SearchSongs("a");
    EXPECT_EQ(window.messages.shown.back(), kSongsFound + "0");
    doc.SearchPerformers("a");
    EXPECT_EQ(window.messages.shown.back(), "Broj nadjenih izvodjaca : 0");

    // A selection still loads; its songs are kept with their texts and counted as not found.
    std::string izb = home.Write("izbor.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t1\r\n2024-01\tk1\r\n");
    SelectionLoad load = doc.LoadSelectionFile(izb);
    EXPECT_TRUE(load.opened);
    EXPECT_EQ(window.messages.shown.back(), kNotFound + "1");
    EXPECT_EQ(EntriesOf(doc), (Rows{{"", "k1"}}));
}

TEST(UnreadableListFolder, AFileInPlaceOfTheFolderIsToldWithItsOwnMessage) {
    TempFolder home;
    std::string notAFolder = home.Write("liste", "no folder\r\n");
    FakeWindow window;
    CPesnarikDoc doc(notAFolder, std::string());
    window.AttachTo(doc);
    EXPECT_TRUE(doc.LoadCatalogue());
    EXPECT_EQ(window.messages.shown, (Texts{kUnreadableFolder + notAFolder}));
    ExpectTheProgramGoesOnWithoutLists(doc, window, home);
}

TEST(UnreadableListFolder, APathThroughAFileOrToNothingIsToldWithItsOwnMessage) {
    TempFolder home;
    home.Write("plik", "x");
    for (const std::string& folder : {home.File("plik/liste"), home.File("nema/liste")}) {
        SCOPED_TRACE(folder);
        FakeWindow window;
        CPesnarikDoc doc(folder, std::string());
        window.AttachTo(doc);
        EXPECT_TRUE(doc.LoadCatalogue());
        EXPECT_EQ(window.messages.shown, (Texts{kUnreadableFolder + folder}));
        ExpectTheProgramGoesOnWithoutLists(doc, window, home);
    }
}

#ifdef _WIN32
TEST(UnreadableListFolder, AFolderWithoutReadPermissionIsToldWithItsOwnMessage) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
TEST(UnreadableListFolder, AFolderWithoutReadPermissionIsToldWithItsOwnMessage) {
    if (::geteuid() == 0)
        GTEST_SKIP()
            << "file permissions do not bind the superuser; the other tests of this suite hold for root";
    TempFolder home;
    std::string folder = home.File("liste");
    ::mkdir(folder.c_str(), 0755);
    home.Write("liste/a.lst", "h\r\nh\r\n" + SongLine("x", "1:00", "1", "Ana", "Prva", "k1") + "\r\n");
    ::chmod(folder.c_str(), 0311); // may be passed through, not listed
    FakeWindow window;
    CPesnarikDoc doc(folder, std::string());
    window.AttachTo(doc);
    EXPECT_TRUE(doc.LoadCatalogue());
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(window.messages.shown, (Texts{kUnreadableFolder + folder}));
    ExpectTheProgramGoesOnWithoutLists(doc, window, home);
}
#endif

TEST(UnreadableListFolder, TheCommandLineToolSaysSoAndFails) {
    TempFolder home;
    std::string notAFolder = home.Write("liste", "no folder\r\n");
    for (const char* command : {"files", "index"}) {
        test::CliResult r = test::RunCli({"--lists", notAFolder, command});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_NE(r.err.find(kUnreadableFolder + notAFolder + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(kNoListFiles), std::string::npos) << r.err;
    }
}

// ---- A list file that changes after the index was built --------------------------------------

enum class Change {
    kVanishes,
    kShrinks,
    kChangesInPlace,
    kBecomesAFolder,
    kRewrittenKeepingSizeAndTime,
    kReplacedKeepingSizeAndTime,
};

std::string ChangeName(const testing::TestParamInfo<Change>& info) {
    switch (info.param) {
    case Change::kVanishes:
        return "Vanishes";
    case Change::kShrinks:
        return "Shrinks";
    case Change::kChangesInPlace:
        return "ChangesInPlace";
    case Change::kBecomesAFolder:
        return "BecomesAFolder";
    case Change::kRewrittenKeepingSizeAndTime:
        return "RewrittenKeepingSizeAndTime";
    case Change::kReplacedKeepingSizeAndTime:
        return "ReplacedKeepingSizeAndTime";
    }
    return "Unknown";
}

// "Narodna" holds Ana (codes x and y) and Bora; "Zabavna" holds Ceca. After the start-up load
// "Narodna" changes as the parameter says; "Zabavna" stays.
class ChangedListFile : public testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        narodna_ = dir_.Write("Narodna.lst", "h\r\nh\r\n" + kAna1 + "\r\n" + kAna2 + "\r\n" + kBora + "\r\n");
        dir_.Write("Zabavna.lst", "h\r\nh\r\n" + kCeca + "\r\n");
        window_.AttachTo(doc_);
        doc_.LoadCatalogue();
        ASSERT_EQ(doc_.Lists().Count(), 2u);
        ASSERT_TRUE(window_.messages.shown.empty());
    }

    void ChangeNarodna() {
        switch (GetParam()) {
        case Change::kVanishes:
            ASSERT_TRUE(std::filesystem::remove(NativePath(narodna_)));
            break;
        case Change::kShrinks: {
            // Cut inside Ana's second line: her first song and nothing of Bora's stays.
            std::string bytes = TempFolder::Read(narodna_);
            std::filesystem::resize_file(NativePath(narodna_), bytes.find(kAna2) + 5);
            break;
        }
        case Change::kChangesInPlace: {
            // The same size, other bytes; the time alone tells the change apart.
            std::string bytes = TempFolder::Read(narodna_);
            bytes.replace(bytes.find("Prva"), 4, "Nova");
            dir_.Write("Narodna.lst", bytes);
            const std::filesystem::path file = NativePath(narodna_);
            std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) -
                                                       std::chrono::hours(24 * 400));
            break;
        }
        case Change::kBecomesAFolder:
            ASSERT_TRUE(std::filesystem::remove(NativePath(narodna_)));
            ASSERT_TRUE(std::filesystem::create_directory(NativePath(narodna_)));
            break;
        case Change::kRewrittenKeepingSizeAndTime:
        case Change::kReplacedKeepingSizeAndTime: {
            // Other bytes of the same size, and the modification time set back to the very
            // nanosecond it had: in the same file, or in a new one renamed over it.
            const std::filesystem::path file = NativePath(narodna_);
            const auto sizeBefore = std::filesystem::file_size(file);
            const auto timeBefore = std::filesystem::last_write_time(file);
            // The system's clock for file times moves in steps of a few milliseconds; the change
            // time of the rewrite must fall into a later step than that of the first write.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            std::string bytes = TempFolder::Read(narodna_);
            bytes.replace(bytes.find("Prva"), 4, "Nova");
            std::string written = GetParam() == Change::kRewrittenKeepingSizeAndTime
                                      ? dir_.Write("Narodna.lst", bytes)
                                      : home_.Write("Narodna.lst", bytes);
            std::filesystem::last_write_time(NativePath(written), timeBefore);
            if (written != narodna_)
                std::filesystem::rename(NativePath(written), file);
            ASSERT_EQ(std::filesystem::file_size(file), sizeBefore);
            ASSERT_EQ(std::filesystem::last_write_time(file), timeBefore);
            break;
        }
        }
    }
    bool Unreadable() const {
        return GetParam() == Change::kVanishes || GetParam() == Change::kBecomesAFolder;
    }
    // The list still holds its songs, one of them with another title.
    bool Rewritten() const {
        return GetParam() == Change::kChangesInPlace || GetParam() == Change::kRewrittenKeepingSizeAndTime ||
               GetParam() == Change::kReplacedKeepingSizeAndTime;
    }

    void ShowList(int list) {
        window_.chooser.current = list;
        doc_.OnListChosen();
    }
    void Click(int row) {
        window_.performers.marked = {row};
        doc_.ShowPerformerSongs();
    }

    const std::string kAna1 = SongLine("x", "03:00", "1048576", "Ana", "Prva", "k1");
    const std::string kAna2 = SongLine("y", "04:30", "2097152", "Ana", "Druga", "k2");
    const std::string kBora = SongLine("x", "02:00", "1048576", "Bora", "Treca", "k3");
    const std::string kCeca = SongLine("z", "01:00", "524288", "Ceca", "Cetvrta", "k4");

    TempFolder dir_;
    TempFolder home_;
    std::string narodna_;
    FakeWindow window_;
    CPesnarikDoc doc_{dir_.Path(), std::string()};
};

TEST_P(ChangedListFile, AReadOfSongsShowsNoneAndSaysWhy) {
    ChangeNarodna();
    Click(0);
    EXPECT_EQ(doc_.Songs().Count(), 0);
    EXPECT_EQ(window_.status.panes[1], "0 pesama");
    EXPECT_EQ(window_.status.panes[2], "0.00  MB");
    EXPECT_EQ(window_.messages.shown, (Texts{kListChanged + narodna_}));

    // The other list reads on.
    ShowList(1);
    Click(0);
    EXPECT_EQ(test::SongColumn(doc_), (Texts{"Cetvrta"}));
    EXPECT_EQ(window_.messages.shown.size(), 1u);

    // So does a performer found by the search, and its changed list is named again.
    doc_.SearchPerformers("a");
    ASSERT_EQ(doc_.PerformerRowCount(), 3);
    window_.messages.shown.clear();
    Click(1); // Bora
    EXPECT_EQ(doc_.Songs().Count(), 0);
    EXPECT_EQ(window_.messages.shown, (Texts{kListChanged + narodna_}));
    Click(2); // Ceca
    EXPECT_EQ(test::SongColumn(doc_), (Texts{"Cetvrta"}));
}

TEST_P(ChangedListFile, AnAddOfPerformersAddsNothingOfThatListSaysWhyOnceAndKeepsTheSelection) {
    // A song of Ceca already in the selection.
    ShowList(1);
    Click(0);
    window_.songs.marked = {0};
    doc_.AddMarkedSongs();
    ASSERT_EQ(EntriesOf(doc_), (Rows{{"Ceca", "Cetvrta"}}));

    ChangeNarodna();
    ShowList(0);
    window_.performers.marked = {0, 1}; // Ana and Bora, both of the changed list
    doc_.AddMarkedPerformers();
    EXPECT_EQ(EntriesOf(doc_), (Rows{{"Ceca", "Cetvrta"}}));
    EXPECT_EQ(window_.selection.rows, EntriesOf(doc_));
    EXPECT_EQ(window_.status.panes[3], "1 pesama u izboru");
    EXPECT_EQ(window_.messages.shown, (Texts{kListChanged + narodna_}));

    // Performers of both lists at once: the unchanged list's songs are added.
    window_.messages.answers = {true};
    doc_.RemoveAll();
    ASSERT_EQ(doc_.SelectionEntries().Count(), 0);
    doc_.SearchPerformers("a");
    ASSERT_EQ(doc_.PerformerRowCount(), 3);
    window_.messages.shown.clear();
    window_.performers.marked = {0, 2}; // Ana, Ceca
    doc_.AddMarkedPerformers();
    EXPECT_EQ(EntriesOf(doc_), (Rows{{"Ceca", "Cetvrta"}}));
    EXPECT_EQ(window_.messages.shown, (Texts{kListChanged + narodna_}));
}

// The song pane keeps where its songs stand, not their texts: once the list changed, its songs are
// not added, as it does for performers.
TEST_P(ChangedListFile, SongsShownBeforeTheChangeAreNotAddedAndTheChangeIsTold) {
    Click(0);
    ASSERT_EQ(test::SongColumn(doc_), (Texts{"Prva", "Druga"}));
    ChangeNarodna();
    doc_.AddShownSongs();
    EXPECT_EQ(doc_.SelectionEntries().Count(), 0);
    EXPECT_EQ(window_.messages.shown, (Texts{kListChanged + narodna_}));
}

TEST_P(ChangedListFile, ASongSearchReadsTheListsAsTheyAreNowAndNamesTheOnesItCannotRead) {
    ChangeNarodna();
    doc_.SearchSongs("a");
    Texts titles;
    switch (GetParam()) {
    case Change::kVanishes:
    case Change::kBecomesAFolder:
        titles = {"Cetvrta -Ceca"};
        break;
    case Change::kShrinks:
        titles = {"Prva -Ana", "Cetvrta -Ceca"};
        break;
    case Change::kChangesInPlace:
    case Change::kRewrittenKeepingSizeAndTime:
    case Change::kReplacedKeepingSizeAndTime:
        titles = {"Nova -Ana", "Druga -Ana", "Treca -Bora", "Cetvrta -Ceca"};
        break;
    }
    EXPECT_EQ(test::SongColumn(doc_), titles);
    Texts messages;
    if (Unreadable())
        messages.push_back(kUnreadableListFiles + "\n" + narodna_);
    messages.push_back(kSongsFound + std::to_string(titles.size()));
    EXPECT_EQ(window_.messages.shown, messages);

    // The hits are added from what the search read.
    doc_.AddShownSongs();
    EXPECT_EQ(doc_.SelectionEntries().Count(), static_cast<std::int32_t>(titles.size()));
    EXPECT_EQ(EntriesOf(doc_).back(), (std::pair<std::string, std::string>{"Ceca", "Cetvrta"}));
}

TEST_P(ChangedListFile, ASelectionLoadFindsWhatTheListsHoldNowAndKeepsTheRest) {
    const std::string file = "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t1\r\nx\tk1\r\nx\tk3\r\nz\tk4\r\n";
    std::string path = home_.Write("izbor.izb", file);
    ChangeNarodna();
    SelectionLoad load = doc_.LoadSelectionFile(path);
    ASSERT_TRUE(load.opened);
    Rows rows;
    switch (GetParam()) {
    case Change::kVanishes:
    case Change::kBecomesAFolder:
        rows = {{"", "k1"}, {"", "k3"}, {"Ceca", "Cetvrta"}};
        break;
    case Change::kShrinks:
        rows = {{"Ana", "Prva"}, {"", "k3"}, {"Ceca", "Cetvrta"}};
        break;
    case Change::kChangesInPlace:
    case Change::kRewrittenKeepingSizeAndTime:
    case Change::kReplacedKeepingSizeAndTime:
        rows = {{"Ana", "Nova"}, {"Bora", "Treca"}, {"Ceca", "Cetvrta"}};
        break;
    }
    EXPECT_EQ(EntriesOf(doc_), rows);
    EXPECT_EQ(window_.selection.rows, rows);
    std::int32_t missing = load.Missing();
    EXPECT_EQ(missing, Rewritten() ? 0 : GetParam() == Change::kShrinks ? 1 : 2);
    EXPECT_EQ(window_.messages.shown, missing > 0 ? Texts{kNotFound + std::to_string(missing)} : Texts{});
    EXPECT_EQ(window_.status.panes[3], "3 pesama u izboru");

    // Nothing of the order is lost: saved again, every song line is written back as it was.
    ASSERT_TRUE(doc_.StoreSelectionFile(path));
    EXPECT_EQ(TempFolder::Read(path), file);
}

INSTANTIATE_TEST_SUITE_P(Fault, ChangedListFile,
                         testing::Values(Change::kVanishes, Change::kShrinks, Change::kChangesInPlace,
                                         Change::kBecomesAFolder, Change::kRewrittenKeepingSizeAndTime,
                                         Change::kReplacedKeepingSizeAndTime),
                         ChangeName);

} // namespace
} // namespace zv
