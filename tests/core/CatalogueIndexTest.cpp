/*
 * Writes small song lists to a temporary folder, runs the index builder on them and checks which
 * entries come out. ListText collects the bytes and remembers where each line starts, IndexOf
 * turns the bytes into a file and then an index, and Entries flattens that index into plain values
 * that compare and print well. Expected entries are written by hand for the small cases, while for
 * random and very large lists PlainIndexOf works them out from the same bytes in a slow, direct
 * way. The last tests check the step before indexing: which files of a folder count as lists, in
 * what order, and which are reported as unreadable.
 */
#include "catalogue/CatalogueIndex.h"

#include "base/RunTime.h"
#include "catalogue/ListFiles.h"
#include "catalogue/SongRecord.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/TempFolder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zv {
namespace {

using test::SongLine;
using test::TempFolder;

// The two lines that stand before the song lines and are skipped by the indexing. They take 14 and
// 52 bytes, so the first line added after them starts at offset 66.
const std::string kHeader = "Lista pesama\r\nAktuelnost;Trajanje;Velicina;Izvodjac;;Pesma;Kljuc\r\n";

// One row of the index with its own copies of the names, so a snapshot taken earlier stays
// comparable after the index itself has been changed.
struct Entry {
    std::string performer;
    std::string code;
    std::uint64_t offset;
    std::int32_t file;
    // 1 when the entry opens a new run of one performer, 0 when it only adds a further recency
    // code to the run before it.
    std::int32_t startsRun;
    // Compares all five fields, so a wrong offset or run mark fails a test even when the names
    // agree.
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this operator through the namespace of Entry and uses it to print the rows of a
// failed comparison in readable form.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << e.performer << '/' << e.code << " @" << e.offset << " f" << e.file << " s" << e.startsRun;
}

// The index keeps its fields in parallel arrays; row i is gathered from position i of each. The
// strings are copied, which lets TruncateKeepsTheFirstEntriesAndTheirNames compare against rows
// taken before the truncation.
std::vector<Entry> Entries(const CatalogueIndex& index) {
    std::vector<Entry> entries;
    for (std::int32_t i = 0; i < index.Count(); ++i) {
        entries.push_back({std::string(index.performer[i]), std::string(index.recencyCode[i]),
                           index.offset[i], index.fileNumber[i], index.startsRun[i]});
    }
    return entries;
}

// Joins lines with CR LF after the header and tells the offset of each line.
struct ListText {
    // Starts as the header, so the offsets recorded by Add are offsets in the whole file and can
    // be compared with those of the index directly.
    std::string bytes = kHeader;
    std::vector<std::uint64_t> offsets;
    ListText& Add(const std::string& line, const char* end = "\r\n") {
        // Must come before the append: the size at this moment is the position of the line's first
        // byte.
        offsets.push_back(bytes.size());
        bytes += line + end;
        return *this;
    }
};

// Indexes the bytes as list file number 0. The folder object goes out of scope on return, so
// callers can look only at what the index holds, not at the file.
CatalogueIndex IndexOf(const std::string& bytes) {
    TempFolder dir;
    std::string path = dir.Write("a.lst", bytes);
    CatalogueIndex index;
    IndexListFile(path, 0, index);
    return index;
}

// Six lines give four entries. The second line repeats code x and the fourth returns to x within
// the same run, so neither adds one. The last line is performer A again, but B stood between, so
// it opens a new run in which x counts as new.
TEST(CatalogueIndex, OpensAnEntryPerRunAndPerFurtherRecencyCode) {
    ListText list;
    list.Add(SongLine("x", "03:10", "3000000", "A", "s1", "k1"))
        .Add(SongLine("x", "03:10", "3000000", "A", "s2", "k2"))
        .Add(SongLine("y", "03:10", "3000000", "A", "s3", "k3"))
        .Add(SongLine("x", "03:10", "3000000", "A", "s4", "k4"))
        .Add(SongLine("x", "03:10", "3000000", "B", "s5", "k5"))
        .Add(SongLine("x", "03:10", "3000000", "A", "s6", "k6"));
    CatalogueIndex index = IndexOf(list.bytes);
    std::vector<Entry> expected = {
        {"A", "x", list.offsets[0], 0, 1},
        {"A", "y", list.offsets[2], 0, 0},
        {"B", "x", list.offsets[4], 0, 1},
        {"A", "x", list.offsets[5], 0, 1},
    };
    EXPECT_EQ(Entries(index), expected);
    // With false only the entries that start a run are returned, with true the further codes of
    // each run too. The numbers are positions in the index.
    EXPECT_EQ(EntriesOfListFile(index, 0, false), (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_EQ(EntriesOfListFile(index, 0, true), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(EntriesOfListFile(index, 1, true).empty());
}

// On the separator case: the first line has its third ';' at position 26, so performers are read
// from position 27 in every later line. In the second line, whose size field is narrower, "Ana
// Bora" begins at 22, position 27 falls inside "Bora", and the performer read is "ora".
TEST(CatalogueIndex, ReadsKeysAndCodesAsTheLineFormatHoldsThem) {
    struct Case {
        const char* name;
        // Song lines only; the loop below puts the header before them and CR LF after each.
        std::vector<std::string> lines;
        // In the 8-bit case the bytes C8 and E8 differ by 20 hex, as ASCII letter cases do, yet
        // they must give two entries because folding covers ASCII only. The literals there are
        // split after \x8a because the letters a and b that follow would otherwise be read as more
        // hex digits.
        std::vector<std::pair<std::string, std::string>> expected; // performer, code of each entry
    } cases[] = {
        {"letter case and blanks do not split a run; the first form is kept",
         {SongLine("x", "1:00", "1", "Abba", "a", "1"), SongLine("X", "1:00", "1", "ABBA  ", "b", "2")},
         {{"Abba", "x"}}},
        {"a further group takes the performer as its own first line writes it",
         {SongLine("x", "1:00", "1", "Abba", "a", "1"), SongLine("y", "1:00", "1", "ABBA", "b", "2"),
          SongLine("z", "1:00", "1", "Abba", "c", "3")},
         {{"Abba", "x"}, {"ABBA", "y"}, {"Abba", "z"}}},
        {"a form met on a line of a known code names the next further group",
         {SongLine("x", "1:00", "1", "Abba", "a", "1"), SongLine("x", "1:00", "1", "ABBA", "b", "2"),
          SongLine("y", "1:00", "1", "ABBA", "c", "3"), SongLine("y", "1:00", "1", "Abba", "d", "4")},
         {{"Abba", "x"}, {"ABBA", "y"}}},
        {"the code is the first ten characters, separators and all",
         {"ab;01:00;1 ;  Zana ;x;t;k1", "ab;01:00;1 ;  Zana ;x;t;k2"},
         {{"Zana", "ab;01:00;1"}}},
        {"a code longer than the field is cut at ten characters",
         {"2026-11-01-extra;3:00;100;P;x;t;k"},
         {{"P", "2026-11-01"}}},
        {"the third separator is measured once: later lines with wider fields read from its position",
         {SongLine("x", "1:00", "1", "Ana", "a", "1"), "x         ;1:00;12345;Ana Bora;x;b;2"},
         {{"Ana", "x"}, {"ora", "x"}}},
        {"blank lines are not song lines and do not end a run",
         {SongLine("x", "1:00", "1", "Ana", "a", "1"), "", "   \t",
          SongLine("x", "1:00", "1", "Ana", "b", "2")},
         {{"Ana", "x"}}},
        {"a line without a ';' after the performer position has an empty performer",
         {SongLine("x", "1:00", "1", "Ana", "a", "1"), "x         ;1:00;1         ;Bora"},
         {{"Ana", "x"}, {"", "x"}}},
        {"lines with fewer than three separators before the first song line get an empty performer",
         {"kratka;linija", SongLine("y", "1:00", "1", "Ana", "a", "1")},
         {{"", "kratka;lin"}, {"Ana", "y"}}},
        {"8-bit names are kept as bytes",
         {SongLine("x", "1:00", "1",
                   "\xc8olak \x8a"
                   "aban",
                   "a", "1"),
          SongLine("x", "1:00", "1",
                   "\xe8olak \x8a"
                   "aban",
                   "a", "2")},
         {{"\xc8olak \x8a"
           "aban",
           "x"},
          {"\xe8olak \x8a"
           "aban",
           "x"}}},
    };
    for (const Case& c : cases) {
        ListText list;
        for (const std::string& line : c.lines)
            list.Add(line);
        CatalogueIndex index = IndexOf(list.bytes);
        std::vector<std::pair<std::string, std::string>> got;
        for (std::int32_t i = 0; i < index.Count(); ++i)
            got.emplace_back(index.performer[i], index.recencyCode[i]);
        // The list is compared whole, so a missing, extra or misplaced entry fails too; the name
        // tells which case it was.
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// The index of one list file worked out the plain way, line by line, with none of the build's
// shortcuts: every line after the two header lines trimmed, folded and compared.
std::vector<Entry> PlainIndexOf(const std::string& bytes) {
    std::vector<Entry> entries;
    // Codes already seen in the current run. It is replaced when the performer changes, so the
    // same code gives an entry again in the next run.
    std::set<std::string> runCodes; // folded
    // Position of the third ';', npos until some line has three of them. After that it is never
    // measured again, even if later lines have wider or narrower fields.
    std::size_t third = std::string::npos;
    std::size_t start = 0;
    // A text with fewer than two line feeds has no song lines at all, so the result is empty.
    for (int header = 0; header < 2; ++header) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos)
            return entries;
        start = lf + 1;
    }
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        std::string_view line(bytes.data() + start, (lf == std::string::npos ? bytes.size() : lf) - start);
        // The CR belongs to the line end only when an LF follows it. A last line that was cut
        // between the two keeps its CR as content.
        if (lf != std::string::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Taken before start moves on to the next line, which has to happen ahead of the
        // blank-line check or the loop would stay on that line forever.
        const std::uint64_t offset = start;
        start = lf == std::string::npos ? bytes.size() : lf + 1;
        if (IsBlankLine(line))
            continue;
        if (third == std::string::npos) {
            // If any of the three searches fails, third is left at npos and the next song line is
            // measured instead. "kratka;linija" has one ';', so it gets an empty performer and
            // settles nothing for the lines after it.
            for (int k = 0, from = 0; k < 3; ++k) {
                third = line.find(';', static_cast<std::size_t>(from));
                if (third == std::string::npos)
                    break;
                from = static_cast<int>(third) + 1;
            }
        }
        std::string_view field;
        // The performer needs a closing ';' as well. A line that ends before that position, or has
        // no ';' after it, leaves field empty, and an empty performer forms a run like any other
        // name.
        if (third != std::string::npos && third + 1 <= line.size()) {
            const std::size_t semi = line.find(';', third + 1);
            if (semi != std::string::npos)
                field = line.substr(third + 1, semi - third - 1);
        }
        const std::string key(Trim(field));
        // The cut to ten bytes comes before the trim and ignores separators: "kratka;linija" gives
        // the code "kratka;lin".
        const std::string code(Trim(line.substr(0, 10)));
        std::string folded = code;
        for (char& c : folded)
            c = FoldAscii(c);
        // Comparing with the last entry is enough, since every entry of a run holds the same name
        // apart from letter case. The spelling stored is that of the line which opens the entry.
        if (entries.empty() || !EqualNoCase(key, entries.back().performer)) {
            entries.push_back({key, code, offset, 0, 1});
            runCodes = {folded};
        } else if (runCodes.insert(folded).second) {
            entries.push_back({key, code, offset, 0, 0});
        }
    }
    return entries;
}

// Random list files of lines that differ from each other in the ways the build takes shortcuts
// on: the same performer bytes or another spelling, names that differ only in their first or last
// byte or in their length (around the 16 and 32 bytes that are compared at once), codes that repeat
// byte for byte or only when folded and trimmed, hundreds of codes in one run, short lines and
// fields, blank lines, LF and CR LF, a last line with or without its end.
TEST(CatalogueIndex, AgreesWithThePlainLineByLineReading) {
    std::vector<std::string> performers = {"Ana",
                                           "ANA",
                                           "ana ",
                                           " Ana",
                                           "Bora Boric",
                                           "BORA BORIC",
                                           "Ceca",
                                           "",
                                           "Dj",
                                           "\xc8olak \x8a"
                                           "aban",
                                           "Zeljko Joksimovic i Prijatelji sa Juga"};
    // "Orkestar " takes 9 bytes, so each name is exactly length bytes long. The two variants made
    // by changing a letter's case still belong to the same performer; the one with an extra byte
    // is a different performer.
    for (std::size_t length : {14, 15, 16, 17, 29, 30, 31, 32}) {
        const std::string name = "Orkestar " + std::string(length - 9, 'o');
        performers.push_back(name);
        performers.push_back("orkestar " + name.substr(9));     // another first byte
        performers.push_back(name.substr(0, length - 1) + "O"); // another last byte
        performers.push_back(name + "o");                       // one byte longer
    }
    const std::vector<std::string> codes = {"x", "X", " x", "2025-01", "2025-01 ", "2025-02", "Z9", "zz"};
    // With a fixed seed the sequence is the same on every platform. The remainder is used in pick
    // because the standard distributions may give different numbers in different libraries.
    std::mt19937 random(20261213);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int file = 0; file < 300; ++file) {
        // Two files in three get no header, so their first two generated lines are taken as the
        // header and must not appear in the index.
        std::string bytes = file % 3 == 0 ? kHeader : "";
        const std::size_t lines = pick(120);
        const bool manyCodes = file % 10 == 0;
        const bool shortFields = file % 7 == 0;
        std::string performer = performers[pick(performers.size())];
        for (std::size_t i = 0; i < lines; ++i) {
            // The performer stays the same for about six lines on average, which builds runs; a
            // new draw may also yield another spelling of the same name and so continue the run.
            if (pick(6) == 0)
                performer = performers[pick(performers.size())];
            // Up to 400 different codes in every tenth file, against eight otherwise, several of
            // which are equal once trimmed and folded.
            std::string code = manyCodes ? test::Numbered("c", pick(400)) : codes[pick(codes.size())];
            std::string line;
            // Three draws in twenty make an irregular line: blank or empty, too few separators, or
            // no ';' after the performer. If such a line comes first it also affects where the
            // third separator is measured.
            switch (pick(20)) {
            case 0:
                line = std::string(pick(3), ' ');
                break;
            case 1:
                line = code.substr(0, 2) + ";1";
                break;
            case 2:
                line = code + ";1;2;" + performer;
                break;
            default:
                line = shortFields ? code + ";1;2;" + performer + ";t;k"
                                   : SongLine(code, "1:00", "1", performer, "t", std::to_string(i));
            }
            bytes += line + (pick(2) == 0 ? "\r\n" : "\n");
        }
        if (!bytes.empty() && pick(2) == 0)
            bytes.resize(bytes.size() - (pick(2) == 0 ? 1 : 2)); // the last line's end, or part of it
        // Since the seed is fixed, the file number in the message is enough to produce the same
        // bytes again.
        EXPECT_EQ(Entries(IndexOf(bytes)), PlainIndexOf(bytes)) << "file " << file;
    }
}

// A file that loses its end while it is being indexed (the vendor's tool writes a new list over it)
// gives the index of the file before or of the file after, never a mix, and never ends the program.
TEST(CatalogueIndex, AFileThatShrinksWhileItIsIndexedGivesTheIndexBeforeOrAfter) {
    TempFolder dir;
    ListText list;
    // Each performer has 13 lines, in which all seven codes occur, so a full run gives 7 entries.
    // The whole list has 4615 full runs and one of 5 lines, 32310 entries in all.
    for (int i = 0; i < 60000; ++i)
        list.Add(SongLine(std::to_string(2000 + i % 7), "03:10", "3000000",
                          "Izvodjac " + std::to_string(i / 13), "pesma", std::to_string(i)));
    const std::size_t kept = list.offsets[list.offsets.size() / 50]; // a few pages
    const std::vector<Entry> before = Entries(IndexOf(list.bytes));
    const std::vector<Entry> after = Entries(IndexOf(list.bytes.substr(0, kept)));
    const std::string path = dir.Write("a.lst", list.bytes);
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Restores the full list, which the previous attempt cut short. The temporary stream is
        // closed at the end of this statement, so all bytes are written before the thread can
        // resize the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << list.bytes;
        std::atomic<bool> started{false};
        std::thread shrink([&] {
            // Waiting here keeps the time needed to start the thread out of the race; the delay is
            // then counted from the moment indexing begins.
            while (!started)
                std::this_thread::yield();
            for (int k = 0; k < attempt * 50; ++k) // a little later at every attempt
                std::this_thread::yield();
            std::error_code error;
            std::filesystem::resize_file(NativePath(path), kept, error);
            // A failed ASSERT returns from this lambda only; the attempt itself goes on.
            ASSERT_FALSE(error) << error.message();
        });
        CatalogueIndex index;
        started = true;
        IndexListFile(path, 0, index);
        // The thread must be finished before the next attempt rewrites the file, and a joinable
        // thread may not be destroyed.
        shrink.join();
        const std::vector<Entry> got = Entries(index);
        EXPECT_TRUE(got == before || got == after)
            << "attempt " << attempt << ": " << got.size() << " entries";
    }
}

// A file of many read buffers, and one whose line is longer than the reader's buffer, are indexed
// as the plain line-by-line procedure indexes them.
TEST(CatalogueIndex, ABigFileAndAHugeLineAreIndexedAsThePlainProcedureDoes) {
    // Both draws below are arguments of one call, and compilers may evaluate them in either order,
    // so the list can differ between builds. The test still holds because both procedures read the
    // same bytes.
    std::mt19937 random(17);
    ListText many;
    // The list grows to at least 17 MiB.
    while (many.bytes.size() < (std::size_t{17} << 20))
        many.Add(SongLine(std::to_string(2000 + random() % 9), "03:10", "3000000",
                          "Izvodjac " + std::to_string(many.offsets.size() / (1 + random() % 20)), "pesma",
                          std::to_string(many.offsets.size())));
    // The title of the second line alone is 17 MiB. The two lines after it show that offsets and
    // the current run survive it: Bora's z must be a further code of the run that the huge line
    // opened.
    ListText longLine;
    longLine.Add(SongLine("x", "03:10", "3000000", "Ana", "kratka", "1"))
        .Add(SongLine("y", "03:10", "3000000", "Bora", std::string(std::size_t{17} << 20, 't'), "2"))
        .Add(SongLine("z", "03:10", "3000000", "Bora", "posle", "3"))
        .Add(SongLine("x", "03:10", "3000000", "Ceca", "poslednja", "4"));
    for (const ListText* list : {&many, &longLine}) {
        const std::vector<Entry> read = Entries(IndexOf(list->bytes));
        EXPECT_EQ(read, PlainIndexOf(list->bytes));
        // Two empty results would also be equal; this rules that out. The long-line list gives
        // exactly four entries.
        EXPECT_GT(read.size(), 3u);
    }
}

TEST(CatalogueIndex, TruncateKeepsTheFirstEntriesAndTheirNames) {
    ListText list;
    list.Add(SongLine("x", "03:10", "3000000", "Ana", "s1", "k1"))
        .Add(SongLine("y", "03:10", "3000000", "Ana", "s2", "k2"))
        .Add(SongLine("x", "03:10", "3000000", "Bora", "s3", "k3"))
        .Add(SongLine("x", "03:10", "3000000", "Ceca", "s4", "k4"));
    CatalogueIndex index = IndexOf(list.bytes);
    ASSERT_EQ(index.Count(), 4);
    const std::vector<Entry> all = Entries(index);
    // Asking for more entries than there are changes nothing.
    index.Truncate(5);
    EXPECT_EQ(Entries(index), all);
    index.Truncate(3);
    EXPECT_EQ(Entries(index), std::vector<Entry>(all.begin(), all.begin() + 3));
    index.Append("Dara", "z", 99, 0,
                 1); // the names dropped leave no bytes behind that a new one would follow
    EXPECT_EQ(index.performer[3], "Dara");
    EXPECT_EQ(index.performer[2], "Bora");
    index.Truncate(0);
    EXPECT_EQ(index.Count(), 0);
}

TEST(CatalogueIndex, FilesWithoutSongLinesHaveNoEntries) {
    // The last text has its two header lines followed by an empty line and one of blanks, neither
    // of which is a song line.
    for (const char* bytes : {"", "header only\r\n", "header\r\nsecond header\r\n", "h\nh\n\n  \n"})
        EXPECT_EQ(IndexOf(bytes).Count(), 0) << '"' << bytes << '"';
}

TEST(CatalogueIndex, LastLineNeedsNoLineEndAndLfFilesWork) {
    std::string lf = "h1\nh2\n" + SongLine("x", "1:00", "1", "Ana", "a", "1") + "\n" +
                     SongLine("y", "1:00", "1", "Ana", "b", "2");
    CatalogueIndex index = IndexOf(lf);
    ASSERT_EQ(index.Count(), 2);
    // "h1\nh2\n" is 6 bytes. The second line starts one byte after the end of the first, because
    // its line end is a single LF.
    EXPECT_EQ(index.offset[0], 6u);
    EXPECT_EQ(index.offset[1], 6u + SongLine("x", "1:00", "1", "Ana", "a", "1").size() + 1);
}

TEST(CatalogueIndex, ARunNeverContinuesIntoTheNextFile) {
    TempFolder dir;
    ListText first, second;
    first.Add(SongLine("x", "1:00", "1", "Ana", "a", "1"));
    // "ana" equals the last performer of a.lst apart from case and has the same code, so only the
    // change of file can make it a new entry that starts a run.
    second.Add(SongLine("x", "1:00", "1", "ana", "b", "2")).Add(SongLine("y", "1:00", "1", "Ana", "c", "3"));
    dir.Write("a.lst", first.bytes);
    dir.Write("b.lst", second.bytes);
    Discovery found = FindListFiles(dir.Path());
    CatalogueIndex index;
    BuildIndex(found.files, index);
    std::vector<Entry> expected = {
        {"Ana", "x", first.offsets[0], 0, 1},
        {"ana", "x", second.offsets[0], 1, 1},
        {"Ana", "y", second.offsets[1], 1, 0}, // each entry keeps the form of its own line
    };
    EXPECT_EQ(Entries(index), expected);
    // The result is the entry's number in the whole index, not its place within the second file.
    EXPECT_EQ(EntriesOfListFile(index, 1, false), (std::vector<std::int32_t>{1}));
}

// The extension must be .lst in any letter case, so "a.txt", "lst" and "x.lstx" are left out,
// while ".lst" alone counts.
TEST(ListFiles, FindsListFilesInNameOrderWhateverTheirLetterCase) {
    TempFolder dir;
    for (const char* name :
         {"zabavna.lst", "Narodna.LST", "narodna.lst", "b.Lst", "a.txt", "lst", ".lst", "x.lstx"})
        dir.Write(name, kHeader);
    // A folder with a list file's name is reported as unreadable instead of being listed or
    // silently dropped.
    std::filesystem::create_directory(NativePath(dir.File("folder.lst")));
    std::vector<std::string> unreadable{dir.File("folder.lst")};
#ifndef _WIN32
    mkfifo(dir.File("pipe.lst").c_str(), 0644); // opening it would wait for a writer
    unreadable.push_back(dir.File("pipe.lst"));
#endif

    Discovery found = FindListFiles(dir.Path());
    std::vector<std::string> names = found.files.DisplayNames();
    // ".lst" has an empty display name; names equal but for case are in byte order.
#ifdef _WIN32
    // Windows names files without regard to letter case: "narodna.lst" was written into the file
    // "Narodna.LST", which keeps its name.
    EXPECT_EQ(names, (std::vector<std::string>{"", "b", "Narodna", "zabavna"}));
#else
    EXPECT_EQ(names, (std::vector<std::string>{"", "b", "Narodna", "narodna", "zabavna"}));
#endif
    EXPECT_EQ(found.files[1].path, dir.File("b.Lst"));
    // The order matters in this comparison: folder.lst comes before pipe.lst.
    EXPECT_EQ(found.unreadable, unreadable);

    // A folder given with its separator gets no second one.
    EXPECT_EQ(FindListFiles(dir.Path() + test::kSeparator).files[1].path, dir.File("b.Lst"));
}

#ifdef _WIN32
TEST(ListFiles, LeavesOutFilesItCannotRead) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
TEST(ListFiles, LeavesOutFilesItCannotRead) {
    // Root can open a file whatever its mode, so the locked file would be found readable.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    TempFolder dir;
    std::string locked = dir.Write("locked.lst", kHeader);
    dir.Write("open.lst", kHeader);
    // Mode 0 takes away the owner's read permission too; it is set after the write, which needs
    // access.
    chmod(locked.c_str(), 0);
    Discovery found = FindListFiles(dir.Path());
    EXPECT_EQ(found.files.DisplayNames(), (std::vector<std::string>{"open"}));
    EXPECT_EQ(found.unreadable, (std::vector<std::string>{locked}));
}
#endif

// A folder that does not exist gives an empty result and is not itself named among the unreadable
// paths.
TEST(ListFiles, AMissingFolderHasNoListFiles) {
    TempFolder dir;
    Discovery found = FindListFiles(dir.File("nowhere"));
    EXPECT_EQ(found.files.Count(), 0u);
    EXPECT_TRUE(found.unreadable.empty());
}

} // namespace
} // namespace zv
