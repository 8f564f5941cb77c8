// Fault tests of bytes no text should hold: NUL and invalid UTF-8 in every field of a list line,
// of a selection file and of the personal-data file. The core keeps texts as bytes: nothing may
// crash or cut a text at a NUL, and what is written back is written byte for byte.

#include "document/CPesnarikDoc.h"
#include "selection/PersonalData.h"
#include "tests/core/CliRunner.h"
#include "tests/core/FakeWindow.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace zv {
namespace {

using test::FakeWindow;
using test::TempFolder;
using namespace std::string_literals; // "...\0..."s keeps the NUL bytes
using Texts = std::vector<std::string>;

// The fields of the list lines below. Every one holds a NUL and bytes that are no UTF-8: a lone
// continuation byte, a lead byte before an ASCII one, an overlong form, an encoded surrogate,
// 0xFE and 0xFF.
const std::string kCode1 = "2\0"
                           "24-\xff"s; // the first 10 characters, padded with blanks
const std::string kCode2 = "\xc0\x80"
                           "2\0"
                           "5"s;
const std::string kDuration = "0\0"
                              "3:\xfe"
                              "0"s;
const std::string kSize = "10\0"
                          "48576"s;         // reads as 10 bytes: the number ends at the NUL
const std::string kAna = "A\0na \xc3\x28"s; // a performer
const std::string kOther = "\xff\xfe\0"s;   // another performer, no letter at all
const std::string kUnused = "\0\xfe\xff"s;
const std::string kTitle1 = "Pe\0sma \xed\xa0\x80 \xc0\xaf"s;
const std::string kTitle2 = "\x80\0Druga"s;
const std::string kTitle3 = "\0"s;
const std::string kKey1 = "k\0\xff"
                          "1"s;
const std::string kKey2 = "\0k2\xc3"s;
const std::string kKey3 = "\xf8\x88\x80\x80\x80\0"s;

std::string Line(const std::string& code, const std::string& performer, const std::string& title,
                 const std::string& key) {
    std::string c = code;
    c.resize(10, ' ');
    std::string size = kSize;
    size.resize(10, ' ');
    return c + ";" + kDuration + ";" + size + ";" + performer + ";" + kUnused + ";" + title + ";" + key;
}

// One list file of such lines, its header lines as damaged as the rest.
class DamagedBytes : public testing::Test {
protected:
    void SetUp() override {
        list_ = dir_.Write("Bajtovi.lst", "h\0\xff\r\n\xc3\x28\0\n"s + Line(kCode1, kAna, kTitle1, kKey1) +
                                              "\r\n" + Line(kCode2, kAna, kTitle2, kKey2) + "\r\n" +
                                              Line(kCode1, kOther, kTitle3, kKey3) + "\r\n");
        window_.AttachTo(doc_);
        doc_.LoadCatalogue();
        window_.messages.shown.clear();
    }
    std::vector<std::pair<std::string, std::string>> Entries(const CPesnarikDoc& doc) const {
        std::vector<std::pair<std::string, std::string>> rows;
        for (std::int32_t i = 0; i < doc.SelectionEntries().Count(); ++i)
            rows.emplace_back(doc.SelectionEntries().Performer(i), doc.SelectionEntries().Title(i));
        return rows;
    }

    TempFolder dir_;
    TempFolder home_;
    std::string list_;
    FakeWindow window_;
    CPesnarikDoc doc_{dir_.Path(), std::string()};
};

TEST_F(DamagedBytes, TheIndexKeepsPerformersAndCodesAsBytes) {
    const CatalogueIndex& index = doc_.Index();
    ASSERT_EQ(index.Count(), 3);
    EXPECT_EQ(index.performer[0], kAna);
    EXPECT_EQ(index.recencyCode[0], kCode1);
    EXPECT_EQ(index.startsRun[0], 1);
    EXPECT_EQ(index.performer[1], kAna);
    EXPECT_EQ(index.recencyCode[1], kCode2);
    EXPECT_EQ(index.startsRun[1], 0);
    EXPECT_EQ(index.performer[2], kOther);
    EXPECT_EQ(doc_.PerformerRowCount(), 2);
    EXPECT_EQ(doc_.PerformerRowText(0), kAna);

    // Both orders take them like any other bytes.
    doc_.SortByRecency();
    EXPECT_EQ(doc_.PerformerRowCount(), 3);
    doc_.SortByName();
    EXPECT_EQ(doc_.PerformerRowCount(), 2);
    Texts names;
    for (std::int32_t i = 0; i < doc_.Index().Count(); ++i)
        names.emplace_back(doc_.Index().performer[i]);
    EXPECT_EQ(names, (Texts{kAna, kAna, kOther}));
    EXPECT_TRUE(window_.messages.shown.empty());
}

TEST_F(DamagedBytes, SongsAreReadWithEveryFieldWhole) {
    window_.performers.marked = {0};
    doc_.ShowPerformerSongs();
    const SongList& songs = doc_.Songs();
    EXPECT_EQ(doc_.CurrentPerformer(), kAna);
    EXPECT_EQ(test::SongColumn(doc_), (Texts{kTitle1, kTitle2}));
    EXPECT_EQ(test::SongColumn(doc_, &SongRow::duration), (Texts{kDuration, kDuration}));
    EXPECT_EQ(test::SongColumn(doc_, &SongRow::songKey), (Texts{kKey1, kKey2}));
    EXPECT_EQ(test::SongColumn(doc_, &SongRow::recencyCode), (Texts{kCode1, kCode2}));
    EXPECT_EQ(test::SongColumn(doc_, &SongRow::sizeText), (Texts{"0.00 MB", "0.00 MB"}));
    EXPECT_EQ(window_.status.panes[1], "2 pesama");

    // In recency order a row is one code's group.
    doc_.SortByRecency();
    window_.performers.marked = {0};
    doc_.ShowPerformerSongs();
    EXPECT_EQ(songs.Count(), 1);
    EXPECT_TRUE(window_.messages.shown.empty());
}

TEST_F(DamagedBytes, SearchesMatchAcrossTheBytes) {
    doc_.SearchSongs("e\0S"s);
    EXPECT_EQ(test::SongColumn(doc_), (Texts{kTitle1 + " -" + kAna}));
    EXPECT_EQ(test::SongColumn(doc_, &SongRow::songKey), (Texts{kKey1}));
    doc_.SearchSongs("\0"s);
    EXPECT_EQ(doc_.Songs().Count(), 3);
    doc_.SearchSongs("\xed\xa0\x80");
    EXPECT_EQ(doc_.Songs().Count(), 1);

    doc_.SearchPerformers("\0N"s);
    ASSERT_EQ(doc_.PerformerRowCount(), 1);
    EXPECT_EQ(doc_.PerformerRowText(0), kAna);
    doc_.SearchPerformers("\xfe\0"s);
    ASSERT_EQ(doc_.PerformerRowCount(), 1);
    EXPECT_EQ(doc_.PerformerRowText(0), kOther);
    EXPECT_EQ(window_.messages.shown,
              (Texts{"Broj nadjenih pesama : 1", "Broj nadjenih pesama : 3", "Broj nadjenih pesama : 1",
                     "Broj nadjenih izvodjaca : 1", "Broj nadjenih izvodjaca : 1"}));
}

TEST_F(DamagedBytes, ASelectionOfSuchSongsIsSavedAndLoadedBackByteForByte) {
    window_.performers.marked = {0, 1};
    doc_.AddMarkedPerformers();
    doc_.SearchSongs("Druga"); // a search row: its performer and title kept apart
    window_.songs.marked = {0};
    doc_.AddMarkedSongs();
    EXPECT_EQ(Entries(doc_), (std::vector<std::pair<std::string, std::string>>{
                                 {kAna, kTitle1}, {kAna, kTitle2}, {kOther, kTitle3}}));
    const Selection& s = doc_.SelectionEntries();
    EXPECT_EQ(s.RecencyCode(0), kCode1);
    EXPECT_EQ(s.SongKey(2), kKey3);

    const std::string saved = "\t\r\n\t\r\n\t\r\n\t\r\n\t\t\r\n\t1\r\n" + kCode1 + "\t" + kKey1 + "\r\n" +
                              kCode2 + "\t" + kKey2 + "\r\n" + kCode1 + "\t" + kKey3 + "\r\n";
    std::string path = home_.File("izbor.izb");
    ASSERT_TRUE(doc_.StoreSelectionFile(path));
    EXPECT_EQ(TempFolder::Read(path), saved);

    CPesnarikDoc other(dir_.Path(), std::string());
    FakeWindow window;
    window.AttachTo(other);
    other.LoadCatalogue();
    SelectionLoad load = other.LoadSelectionFile(path);
    ASSERT_TRUE(load.opened);
    EXPECT_EQ(load.Missing(), 0);
    EXPECT_EQ(Entries(other), Entries(doc_));
    EXPECT_EQ(window.selection.rows, Entries(doc_));
    EXPECT_EQ(other.SelectionEntries().DurationSeconds(0), s.DurationSeconds(0));
    EXPECT_TRUE(window.messages.shown.empty());
    std::string again = home_.File("ponovo.izb");
    ASSERT_TRUE(other.StoreSelectionFile(again));
    EXPECT_EQ(TempFolder::Read(again), saved);

    // The command-line tool gives the same bytes, and prints the texts whole.
    test::CliResult r = test::RunCli({"--lists", dir_.Path(), "resave", path, home_.File("cli.izb")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempFolder::Read(home_.File("cli.izb")), saved);
    r = test::RunCli({"--lists", dir_.Path(), "order", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("E\t" + kAna + "\t" + kTitle1 + "\t" + kCode1 + "\t" + kKey1 + "\t"),
              std::string::npos);
    EXPECT_NE(r.out.find("E\t" + kOther + "\t" + kTitle3 + "\t" + kCode1 + "\t" + kKey3 + "\t"),
              std::string::npos);
}

// A selection file whose every field holds such bytes: the personal values, the kind line and the
// song lines, one of them found in the list, the others in no list.
TEST_F(DamagedBytes, ASelectionFileOfSuchBytesLoadsAndIsWrittenBackByteForByte) {
    const std::string file = "\t\0Ana\xff\r\n"                  // name
                             "\tUl\0ica \xc0\x80\r\n"           // street
                             "\t\xc3\x28 11000\0\r\n"           // place
                             "\t\0\xfe\r\n"                     // phone
                             "\tm\0@x\xfe\t2\0\xfe\r\n"         // e-mail and delivery
                             "\t1\r\n"                          // kind
                             "2024\0\xff\tk\0\xfe\r\n"          // in no list
                             "\0\xff\xfe\r\n"s                  // no TAB: a key without code
                             + kCode2 + "\t" + kKey2 + "\r\n" + // in the list
                             "c\x80\tk\0\tx\r\n"s;              // a TAB inside the key
    std::string path = home_.Write("izbor.izb", file);
    SelectionLoad load = doc_.LoadSelectionFile(path);
    ASSERT_TRUE(load.opened);
    EXPECT_EQ(doc_.OrderPersonalData(), (PersonalData{"\0Ana\xff"s, "Ul\0ica \xc0\x80"s, "\xc3\x28 11000\0"s,
                                                      "\0\xfe"s, "m\0@x\xfe"s, "2\0\xfe"s}));
    EXPECT_EQ(doc_.SelectionKind(), 1);
    const Selection& s = doc_.SelectionEntries();
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(load.found, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(window_.messages.shown, (Texts{"Broj pesama koje nisu pronadjene u listama : 3"}));
    EXPECT_EQ(s.RecencyCode(0), "2024\0\xff"s);
    EXPECT_EQ(s.SongKey(0), "k\0\xfe"s);
    EXPECT_EQ(s.Title(0), "k\0\xfe"s);
    EXPECT_EQ(s.RecencyCode(1), "");
    EXPECT_EQ(s.SongKey(1), "\0\xff\xfe"s);
    EXPECT_EQ(s.Performer(2), kAna);
    EXPECT_EQ(s.Title(2), kTitle2);
    EXPECT_EQ(s.SongKey(3), "k\0\tx"s);

    ASSERT_TRUE(doc_.StoreSelectionFile(path));
    EXPECT_EQ(TempFolder::Read(path), file);

    // The comparison pairs the songs of a TAB-bearing line, as the file writes them.
    EXPECT_EQ(doc_.CompareWithSelectionFile(path), 3);
    EXPECT_EQ(window_.selection.marked, (std::vector<int>{0, 2, 3}));

    // A kind line reads its number up to the first byte that is no digit.
    std::string kind = home_.Write("vrsta.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t9\0\xff\r\n"s);
    ASSERT_TRUE(doc_.LoadSelectionFile(kind).opened);
    EXPECT_EQ(doc_.SelectionKind(), 9);
}

TEST(DamagedPersonalData, SuchBytesAreKeptAsReadAndWrittenBackByteForByte) {
    TempFolder dir;
    const std::string file = "\0Ana\xff \r\n Ul\0ica\xc0\x80\r\n\xc3\x28\r\n\0\r\n\xfe\xff\0\r\n2\0\r\n"s;
    std::string path = dir.Write("podaci.kfg", file);
    dir.Write("a.lst", "h\r\nh\r\n" + Line(kCode1, kAna, kTitle1, kKey1) + "\r\n");
    CPesnarikDoc doc(dir.Path(), path);
    FakeWindow window;
    window.AttachTo(doc);
    doc.LoadCatalogue();
    EXPECT_EQ(doc.StoredPersonalData(),
              (PersonalData{"\0Ana\xff "s, " Ul\0ica\xc0\x80"s, "\xc3\x28", "\0"s, "\xfe\xff\0"s, "2\0"s}));
    EXPECT_EQ(doc.OrderPersonalData(),
              (PersonalData{"\0Ana\xff"s, "Ul\0ica\xc0\x80"s, "\xc3\x28", "\0"s, "\xfe\xff\0"s, "2\0"s}));
    doc.OnCloseDocument();
    EXPECT_EQ(TempFolder::Read(path), file);
    EXPECT_TRUE(window.messages.shown.empty());
}

} // namespace
} // namespace zv
