/*
 * Takes a selection through the bytes of its file and back, finds its songs again in list files,
 * and replaces files on disk as a whole. Formatting and reading are checked against literal bytes
 * and once in a round trip, where a written file must load with the same kind, codes and keys. A
 * selection file holds only code and key of a song, so the lookup has to match that pair against
 * list lines. The lookup tests build their lists through a shared fixture. The last tests check
 * content, error code, permissions and leftover files after a write.
 */
#include "selection/SelectionFile.h"

#include "base/AtomicFile.h"
#include "catalogue/SongRecord.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zv {
namespace {

#ifndef _WIN32
using test::FileSizeLimit;
#endif
using test::FolderEntries;
using test::SongLine;
using test::TempFolder;

// The six personal values fill five lines, since the sixth, "2", shares the fifth line with "E"
// behind a second TAB. The sixth line is the kind, taken from the argument 1. Of the song only "X"
// and "Y" reach the file; performer, title and size do not.
TEST(SelectionFileFormat, WritesHeaderAndSongLinesWithCrLf) {
    PersonalData personal = {"A", "B", "C", "D", "E", "2"};
    Selection s;
    s.Append("performer", "title", "X", "Y", 1.0f, 1);
    EXPECT_EQ(FormatSelectionFile(personal, 1, s), "\tA\r\n\tB\r\n\tC\r\n\tD\r\n\tE\t2\r\n\t1\r\nX\tY\r\n");
}

// The reader splits a song line at its first TAB, so a TAB left at the end of the code would move
// into the key on the next load. Blanks before the code and around the key stay. A song with an
// empty code is written as its key alone, without a TAB in front, because a line that starts with
// a TAB is a header line.
TEST(SelectionFileFormat, KeepsValuesAsHeldAndTrimsOnlyTheRecencyCodeAtItsEnd) {
    PersonalData personal = {" Ana \xe8", "", "x\ty", "", " e ", ""};
    Selection s;
    s.Append("", "", " 2024-01 \t", " key ", 0.0f, 0);
    s.Append("", "", "", "lost", 0.0f, 0);
    EXPECT_EQ(FormatSelectionFile(personal, 9, s),
              "\t Ana \xe8\r\n\t\r\n\tx\ty\r\n\t\r\n\t e \t\r\n\t9\r\n 2024-01\t key \r\nlost\r\n");
}

TEST(SelectionFileFormat, SongLinesWithoutCodeOrBlankLinesDoNotChangeTheKindOnTheNextLoad) {
    // A song line without a TAB, and an empty line at the end, as an editor may leave them.
    SelectionFileContent first;
    TempFolder dir;
    ASSERT_TRUE(ReadSelectionFile(dir.Write("a.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t2\r\n"
                                                     "X\tY\r\nno tab\r\n \v\t\tkey\r\n\r\n   \r\n"),
                                  first));
    // Five lines follow the header but only three are songs: the empty line and the one of three
    // blanks are dropped. The line without a TAB is all key. The third splits at its first TAB,
    // which leaves the second TAB as the start of the key.
    EXPECT_EQ(first.songKey, (std::vector<std::string>{"Y", "no tab", "\tkey"}));
    Selection s;
    // Performer and title stay empty because the selection file has no place for them; the
    // formatter needs only code and key.
    for (std::size_t i = 0; i < first.songKey.size(); ++i)
        s.Append("", "", first.recencyCode[i], first.songKey[i], 0.0f, 0);
    std::string written = FormatSelectionFile(first.personal, first.kindValue, s);
    // The third song's code, a blank and a vertical tab, must survive the trimming. If it became
    // empty, the line would be written as TAB and "key", be read as a kind line that is no number,
    // and turn the kind from 2 into 0.
    EXPECT_EQ(written, "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t2\r\nX\tY\r\nno tab\r\n \v\t\tkey\r\n");

    SelectionFileContent again;
    ASSERT_TRUE(ReadSelectionFile(dir.Write("b.izb", written), again));
    EXPECT_EQ(again.kindValue, 2);
    EXPECT_EQ(again.recencyCode, first.recencyCode);
    EXPECT_EQ(again.songKey, first.songKey);
}

// Empty values still get their lines and TABs, because the reader tells the personal values apart
// by position alone. The fifth line therefore has two TABs, one before each of its two empty
// values.
TEST(SelectionFileFormat, AnEmptySelectionIsSixLines) {
    PersonalData personal{};
    EXPECT_EQ(FormatSelectionFile(personal, 3, Selection{}), "\t\r\n\t\r\n\t\r\n\t\r\n\t\t\r\n\t3\r\n");
}

// Writes the bytes to a file and reads them back. The check is EXPECT_TRUE because ASSERT_TRUE
// cannot be used in a function that returns a value; after a failed read the caller goes on with a
// default content.
SelectionFileContent ReadBytes(const std::string& bytes) {
    TempFolder dir;
    SelectionFileContent content;
    EXPECT_TRUE(ReadSelectionFile(dir.Write("s.izb", bytes), content));
    return content;
}

TEST(SelectionFileRead, TakesPersonalLinesKindLinesAndSongLines) {
    SelectionFileContent c =
        ReadBytes("\tIme\r\n\tUlica\r\n\tMesto\r\n\tTel\r\n\tmail\t2\textra\r\n\t6\r\n2024-01 \t k1\r\n"
                  "no tab here\r\n\t9\nA\tB\tC");
    EXPECT_EQ(c.personalLines, 5);
    // The fifth line is cut only at the first TAB after its leading one, so everything behind it,
    // a further TAB included, is the sixth value.
    EXPECT_EQ(c.personal, (PersonalData{"Ime", "Ulica", "Mesto", "Tel", "mail", "2\textra"}));
    // Every header line after the personal ones is a kind line; the last one counts.
    EXPECT_TRUE(c.hasKindLine);
    // The line with 9 stands after two song lines and still replaces the 6: the leading TAB makes
    // a header line, not its place in the file.
    EXPECT_EQ(c.kindValue, 9);
    // Reading trims nothing: the code keeps the blank before the TAB and the key the blank after
    // it. "A\tB\tC" splits at its first TAB into "A" and "B\tC".
    EXPECT_EQ(c.recencyCode, (std::vector<std::string>{"2024-01 ", "", "A"}));
    EXPECT_EQ(c.songKey, (std::vector<std::string>{" k1", "no tab here", "B\tC"}));
}

TEST(SelectionFileRead, AFifthLineWithoutSecondTabMeansByPost) {
    SelectionFileContent c = ReadBytes("\ta\n\tb\n\tc\n\td\n\tmail only\n");
    EXPECT_EQ(c.personal[kEmailField], "mail only");
    EXPECT_EQ(c.personal[kDeliveryField], "1");
    EXPECT_FALSE(c.hasKindLine);
}

// A kind of 0 read from such a line differs from no kind line at all only by hasKindLine, so a
// caller that cares has to look at both.
TEST(SelectionFileRead, AKindLineThatIsNoNumberReadsAsZero) {
    SelectionFileContent c = ReadBytes("\ta\n\tb\n\tc\n\td\n\te\t1\n\tmp3\n");
    EXPECT_TRUE(c.hasKindLine);
    EXPECT_EQ(c.kindValue, 0);
}

// The file has two personal lines, so only the first two values are replaced. The other four,
// among them the delivery "2", keep what the order held before.
TEST(SelectionFileRead, AShortHeaderReplacesOnlyTheValuesItHolds) {
    SelectionFileContent c = ReadBytes("\tNovo ime\n\tNova ulica\nX\tY\n");
    PersonalData order = {"n", "s", "p", "t", "e", "2"};
    c.ApplyPersonalData(order);
    EXPECT_EQ(order, (PersonalData{"Novo ime", "Nova ulica", "p", "t", "e", "2"}));
}

TEST(SelectionFileRead, ACrAtTheVeryEndOfTheFileEndsTheLastLine) {
    // The last LF lost, as an editor or a transfer may leave a file: the CR before it still ends
    // the line and is no part of the key. Only that one CR is dropped.
    SelectionFileContent c = ReadBytes("\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t2\r\nX\tY\r\nA\tB\r");
    EXPECT_EQ(c.recencyCode, (std::vector<std::string>{"X", "A"}));
    EXPECT_EQ(c.songKey, (std::vector<std::string>{"Y", "B"}));
    EXPECT_EQ(ReadBytes("A\tB \r").songKey, (std::vector<std::string>{"B "})) << "the blank is kept";
    EXPECT_EQ(ReadBytes("A\tB\r\r").songKey, (std::vector<std::string>{"B\r"}));
    EXPECT_EQ(ReadBytes("A\tB\rC\r\nD\tE").songKey, (std::vector<std::string>{"B\rC", "E"}))
        << "a CR inside a line is no line end";
    SelectionFileContent header = ReadBytes("\ta\r\n\tb\r");
    EXPECT_EQ(header.personalLines, 2);
    EXPECT_EQ(header.personal[kStreetField], "b");
}

// The value 42 marks the content as untouched. The folder is a case of its own: on POSIX it can be
// opened for reading and fails only when its bytes are read.
TEST(SelectionFileRead, AFileThatCannotBeReadIsReportedAndLeavesTheContent) {
    TempFolder dir;
    SelectionFileContent c;
    c.kindValue = 42;
    EXPECT_FALSE(ReadSelectionFile(dir.File("missing.izb"), c));
    std::filesystem::create_directory(dir.File("folder.izb"));
    EXPECT_FALSE(ReadSelectionFile(dir.File("folder.izb"), c));
    EXPECT_EQ(c.kindValue, 42);
}

// Finding saved songs again in list files.
class FindSongs : public testing::Test {
protected:
    // Writes a list file and returns its path. The two header lines put the first song on the
    // third line.
    std::string List(const std::string& name, const std::vector<std::string>& songLines) {
        std::string bytes = "header\r\nheader\r\n";
        for (const std::string& line : songLines)
            bytes += line + "\r\n";
        return dir_.Write(name, bytes);
    }
    // Each test gets a fixture object of its own and so a folder of its own; lists within one test
    // share it and need different names.
    TempFolder dir_;
};

TEST_F(FindSongs, MatchesCodeAndKeyExactlyAndServesEachListLineOnce) {
    std::string a = List("a.lst", {SongLine("2024-01", "4:35", "100", "ABBA", "Waterloo", "k1"),
                                   SongLine("2024-01", "3:10", "100", "ABBA", "SOS", "k2"),
                                   SongLine("2024-01", "3:10", "100", "ABBA", "SOS again", "k2")});
    std::string b = List("b.lst", {SongLine("2023-05", "2:00", "100", "Bora", "Pesma", "k3")});
    // Codes and keys pair up by index, and result i belongs to saved song i whatever the order of
    // the lists: song 0 is found in the second file.
    std::vector<std::string> codes = {"2023-05", "2024-01", "2024-01", "2024-01", "2024-01", "2024-01"};
    std::vector<std::string> keys = {"k3", "K1", "k2", "k2", "k2", "k1"};
    auto found = FindSongsInLists({a, b}, codes, keys);
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[0], SongLine("2023-05", "2:00", "100", "Bora", "Pesma", "k3"));
    EXPECT_FALSE(found[1]) << "letter case counts";
    // Two list lines hold k2: the first two of the three equal songs get them, in order.
    EXPECT_EQ(found[2], SongLine("2024-01", "3:10", "100", "ABBA", "SOS", "k2"));
    EXPECT_EQ(found[3], SongLine("2024-01", "3:10", "100", "ABBA", "SOS again", "k2"));
    EXPECT_FALSE(found[4]);
    EXPECT_EQ(found[5], SongLine("2024-01", "4:35", "100", "ABBA", "Waterloo", "k1"));
}

TEST_F(FindSongs, TheCodeColumnWidthIsMeasuredOnTheFirstSongLineOfEachFile) {
    // The first file's code column is 10 wide; the second's is 7. A code with leading blanks
    // keeps them and never matches a saved code, which has none.
    std::string a = List("a.lst", {"2024-01   ;1:00;1;P;x;T;k1", "   2024-02;1:00;1;P;x;T;k2", "",
                                   "2024-03   ;1:00;1;P;x;T;  k3  "});
    // "2024-04" sets the width to 7, so the next line's code is cut from "2024-05xx" to "2024-05".
    // The saved song with the full "2024-05xx" therefore finds nothing, although its key k5 is in
    // the file.
    std::string b = List("b.lst", {"2024-04;1:00;1;P;x;T;k4", "2024-05xx;1:00;1;P;x;T;k5"});
    auto found =
        FindSongsInLists({a, b}, {"2024-01", "2024-02", "2024-03", "2024-04", "2024-05", "2024-05xx"},
                         {"k1", "k2", "k3", "k4", "k5", "k5"});
    EXPECT_TRUE(found[0]);
    EXPECT_FALSE(found[1]);
    EXPECT_TRUE(found[2]) << "the key is trimmed";
    EXPECT_TRUE(found[3]);
    EXPECT_TRUE(found[4]) << "the code is the first 7 characters in the second file";
    EXPECT_FALSE(found[5]);
}

TEST_F(FindSongs, ATabInAListLinesCodeMatchesNoSavedSong) {
    // The code column is 3 wide here, so the line's code is "a", TAB, "b" and its key "k"; a saved
    // song never has a TAB in its code and must not be found by another split of the same bytes.
    std::string a = List("a.lst", {"a\tb;1:00;1;P;x;T;k", "c  ;1:00;1;P;x;T;b\tk"});
    // Joined by a TAB, the first saved song and the first list line would both be "a", TAB, "b",
    // TAB, "k". Code and key have to be compared apart. The second pair shows that a TAB within
    // the key does no harm.
    auto found = FindSongsInLists({a}, {"a", "c"}, {"b\tk", "b\tk"});
    EXPECT_FALSE(found[0]);
    EXPECT_EQ(found[1], "c  ;1:00;1;P;x;T;b\tk");
}

TEST_F(FindSongs, AKeyWithSeparatorsIsTheRestOfTheLineAfterTheSixth) {
    // The song key is field 6 as adding the song takes it (SplitSongLine): what follows the sixth
    // ';', further ones included, trimmed. Saved songs are found again by that key alone.
    const std::vector<std::string> lines = {
        SongLine("2024-01", "1:00", "1", "P", "Prva", "g;h"),
        SongLine("2024-01", "1:00", "1", "P", "Druga", "h"),
        SongLine("2024-01", "1:00", "1", "P", "Treca", " a ; b ;"),
        SongLine("2024-01", "1:00", "1", "P", "Cetvrta", "x;g;h"),
        "2024-02   ;1:00;1;P;x;Kratka",
    };
    // Both ways of splitting a line must agree on the key, or a song stored by one would not be
    // found by the other.
    for (const std::string& line : lines)
        ASSERT_EQ(SongLineFields(line).Field(kSongKey), SplitSongLine(line)[kSongKey]);
    std::string a = List("a.lst", lines);
    auto found = FindSongsInLists({a}, {"2024-01", "2024-01", "2024-01", "2024-01", "2024-01", "2024-02"},
                                  {"h", "g;h", "a ; b ;", "b ;", "x;g;h", "Kratka"});
    EXPECT_EQ(found[0], lines[1]) << "not the first line, whose key only ends in h";
    EXPECT_EQ(found[1], lines[0]);
    EXPECT_EQ(found[2], lines[2]);
    EXPECT_FALSE(found[3]);
    EXPECT_EQ(found[4], lines[3]);
    EXPECT_FALSE(found[5]) << "the title is no key";
    // A line with fewer than six separators has an empty key, as adding it stores.
    found = FindSongsInLists({a}, {"2024-01", "2024-02"}, {"g;h", ""});
    // The first line is found again although the call before already served it: lines are used up
    // within one call only.
    EXPECT_EQ(found[0], lines[0]);
    // The code column is 7 wide, as measured on the first line, so "2024-02" and its padding
    // blanks still give the code "2024-02". With five separators the key is empty and matches the
    // saved empty key.
    EXPECT_EQ(found[1], lines[4]);
}

TEST_F(FindSongs, ManySongsOfOneCodeAreEachFoundOnce) {
    std::vector<std::string> lines, codes, keys;
    for (int i = 0; i < 2000; ++i) {
        lines.push_back(SongLine("2024-01", "1:00", "1", "P", "T", test::Numbered("k", i)));
        codes.push_back("2024-01");
        keys.push_back(test::Numbered("k", 1999 - i));
    }
    auto found = FindSongsInLists({List("a.lst", lines)}, codes, keys);
    for (std::size_t i = 0; i < found.size(); ++i)
        ASSERT_EQ(found[i], lines[1999 - i]) << i;
}

TEST_F(FindSongs, KeysThatEndAlikeAreToldApart) {
    // Each list key is close to the key looked for: the same length and the same last eight bytes
    // where it is long enough, so only the whole key tells them apart.
    struct Case {
        // The key of the list line made from this row. All rows go into one list, so a savedKey
        // that must not be found may not equal the listKey of another row either.
        const char* listKey;
        const char* savedKey;
        bool found;
    } cases[] = {
        {"ZV00000001", "ZV00000001", true},
        {"ZW00000002", "ZV00000002", false},
        {"a-12345678", "a-12345678", true},
        {"b-12345678", "c-12345678", false},
        {"12345678", "12345678", true},
        {"x87654321", "87654321", false},
        {"k", "k", true},
        {"mm", "m", false},
        {"a very long song key 1", "a very long song key 1", true},
        {"A very long song key 2", "a very long song key 2", false},
    };
    std::vector<std::string> lines, codes, keys;
    for (const Case& c : cases) {
        lines.push_back(SongLine("2024-01", "1:00", "1", "P", "T", c.listKey));
        codes.push_back("2024-01");
        keys.push_back(c.savedKey);
    }
    auto found = FindSongsInLists({List("a.lst", lines)}, codes, keys);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(found[i].has_value(), cases[i].found) << cases[i].savedKey;
}

// The missing list comes first, so the test also shows that the search goes on to the lists after
// it.
TEST_F(FindSongs, ListsThatCannotBeReadHoldNoSong) {
    std::string a = List("a.lst", {SongLine("c", "1:00", "1", "P", "T", "k")});
    auto found = FindSongsInLists({dir_.File("gone.lst"), a}, {"c"}, {"k"});
    EXPECT_TRUE(found[0]);
}

#ifdef _WIN32
TEST(AtomicFile, ReplacesTheTargetOnlyWithTheWholeContent) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
TEST(AtomicFile, ReplacesTheTargetOnlyWithTheWholeContent) {
    TempFolder dir;
    std::string path = dir.Write("s.izb", "old content");
    ::chmod(path.c_str(), 0640);
    int error = 0;
    ASSERT_TRUE(WriteFileAtomically(path, "new\r\ncontent\r\n", false, error)) << error;
    EXPECT_EQ(TempFolder::Read(path), "new\r\ncontent\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. 0640 is neither the 0600 of a
    // new private file nor the usual 0644, so it can only come from the old file.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "an existing file keeps its permissions";
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"s.izb"}));
}
#endif

#ifdef _WIN32
TEST(AtomicFile, AWriteThatFailsHalfwayLeavesTheOldFileAndNoTemporaryFile) {
    ZV_SKIP_ON_WINDOWS("the write is cut short by a POSIX file size limit");
}
#else
TEST(AtomicFile, AWriteThatFailsHalfwayLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder dir;
    std::string path = dir.Write("s.izb", "old content");
    int error = 0;
    {
        // The limit of 64 bytes lets the write of 1000 begin but not finish. The inner block ends
        // the limit's life before the results are checked.
        FileSizeLimit limit(64);
        EXPECT_FALSE(WriteFileAtomically(path, std::string(1000, 'x'), false, error));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(TempFolder::Read(path), "old content");
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"s.izb"}));
}
#endif

// A folder in the target's place is reported by the writer's own code, a missing parent folder by
// the system's ENOENT. The final listing shows that the missing folders are not created and no
// temporary file stays behind.
TEST(AtomicFile, ATargetThatIsAFolderOrInAMissingFolderFails) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("taken.izb"));
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(dir.File("taken.izb"), "x", false, error));
    EXPECT_EQ(error, kNotARegularFile);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.izb")));
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder/s.izb"), "x", false, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"taken.izb"}));
}

#ifdef _WIN32
TEST(AtomicFile, ANewPrivateFileIsReadableByItsOwnerOnly) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
// There is no earlier file whose permissions could be kept, so the true argument decides the mode:
// read and write for the owner, nothing for group and others.
TEST(AtomicFile, ANewPrivateFileIsReadableByItsOwnerOnly) {
    TempFolder dir;
    int error = 0;
    ASSERT_TRUE(WriteFileAtomically(dir.File("podaci.kfg"), "x", true, error));
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("podaci.kfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}
#endif

} // namespace
} // namespace zv
