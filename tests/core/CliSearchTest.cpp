/*
 * Runs the command-line tool on small song lists written to a temporary folder and checks the
 * index, songs and two search commands by exit status and exact text. The fixture writes one list
 * and remembers the byte offset of each song line, because the tool prints those offsets and the
 * expected rows are built from them. The tables of cases hold only what follows the lists option;
 * the loops put that option and the folder in front before each run. One test stands outside the
 * fixture, since it needs two lists in different character encodings.
 */
#include "tests/core/CliRunner.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::CliResult;
using test::RunCli;
using test::SongLine;
using test::TempFolder;

// One list: performers A, B, C, D with codes 1, 2, 1, 2; D's run also holds a song of code 1.
class CliSearch : public testing::Test {
protected:
    void SetUp() override {
        std::string bytes = "h\nh\n";
        const char* rows[][4] = {{"1", "A", "Ana", "ka"},
                                 {"2", "B", "Bojana", "kb"},
                                 {"1", "C", "Ceca", "kc"},
                                 {"2", "D", "Dan", "kd"},
                                 {"1", "D", "Noc", "ke"}};
        for (const auto& row : rows) {
            // Taken before the line is appended, so it is the position of the line's first byte;
            // the first song gets 4, just past the two heading lines.
            offsets_.push_back(bytes.size());
            bytes += SongLine(row[0], "03:00", "1048576", row[1], row[2], row[3]) + "\n";
        }
        dir_.Write("lista.lst", bytes);
    }
    CliResult Run(std::initializer_list<std::string> rest) const {
        std::vector<std::string> args = {"--lists", dir_.Path()};
        args.insert(args.end(), rest);
        return RunCli(args);
    }
    // Builds one expected index row: entry number, list file 0, run-start flag, byte offset, code,
    // performer. Entry number and line are separate arguments because an order renumbers the
    // entries while their offsets still point into the unchanged file: Entry(0, 1, "1", "2", "B")
    // is B's line moved to the top.
    std::string Entry(int e, int line, const char* startsRun, const char* code, const char* performer) const {
        return std::to_string(e) + "\t0\t" + startsRun + "\t" + std::to_string(offsets_[line]) + "\t" + code +
               "\t" + performer + "\n";
    }

    TempFolder dir_;
    std::vector<std::size_t> offsets_;
};

TEST_F(CliSearch, OrdersRunAsTheirCommandsWouldAfterStartUp) {
    // D has songs of two codes and therefore two entries; the second carries flag 0 because it
    // continues the run that entry 3 starts.
    const std::string fileOrder = Entry(0, 0, "1", "1", "A") + Entry(1, 1, "1", "2", "B") +
                                  Entry(2, 2, "1", "1", "C") + Entry(3, 3, "1", "2", "D") +
                                  Entry(4, 4, "0", "1", "D");
    EXPECT_EQ(Run({"index"}).out, fileOrder);
    EXPECT_EQ(Run({"index", "--order", "name"}).out, fileOrder) << "name order is in force at start";

    // Of the equal codes B stays before D, while C comes before A.
    CliResult r = Run({"index", "--order", "recency"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Entry(0, 1, "1", "2", "B") + Entry(1, 3, "1", "2", "D") + Entry(2, 2, "1", "1", "C") +
                         Entry(3, 0, "1", "1", "A") + Entry(4, 4, "0", "1", "D"));

    // The orders apply from left to right, so name has the last word and the result is A, B, C, D
    // again. With a list file given, D's flag 0 entry is not among the expected rows and D stands
    // there once.
    r = Run({"index", "--order", "recency,name", "--file", "0"});
    EXPECT_EQ(r.out, Entry(0, 0, "1", "1", "A") + Entry(1, 1, "1", "2", "B") + Entry(2, 2, "1", "1", "C") +
                         Entry(3, 3, "1", "2", "D"));

    // In recency order an entry's songs are those of its code only.
    r = Run({"songs", "1", "--order", "recency"});
    // Entry 1 is counted in the recency order, where it is D with code 2; in file order it would
    // be B. Noc is also by D but has code 1, so the total covers Dan alone.
    EXPECT_EQ(r.out, "Dan\t1.00 MB\t03:00\t2\tkd\n1 pesama\t1.00  MB\n");
    // An order by itself names no command to carry out, so the run fails.
    r = Run({"--order", "recency"});
    EXPECT_EQ(r.status, 1);
}

TEST_F(CliSearch, FindPerformersPrintsHitsAndTheMessage) {
    CliResult r = Run({"find-performers", "d"});
    EXPECT_EQ(r.status, 0) << r.err;
    // D has two entries but is one hit; the row gives the offset and code of the entry that starts
    // its run, then the list file number.
    EXPECT_EQ(r.out, "D\t" + std::to_string(offsets_[3]) + "\t2\t0\nBroj nadjenih izvodjaca : 1\n");
    EXPECT_EQ(r.err, "");

    // An empty text matches all four performers, so the whole recency order shows.
    r = Run({"find-performers", "", "--order", "recency"});
    EXPECT_EQ(r.out, "B\t" + std::to_string(offsets_[1]) + "\t2\t0\nD\t" + std::to_string(offsets_[3]) +
                         "\t2\t0\nC\t" + std::to_string(offsets_[2]) + "\t1\t0\nA\t" +
                         std::to_string(offsets_[0]) + "\t1\t0\nBroj nadjenih izvodjaca : 4\n");

    r = Run({"find-performers", "xyz"});
    EXPECT_EQ(r.out, "Broj nadjenih izvodjaca : 0\n");
}

TEST_F(CliSearch, FindSongsPrintsTheSongPaneOfTheHits) {
    // Letter case does not count: AN is found in Ana, Bojana and Dan, but not in Ceca or Noc.
    // Three songs of 1048576 bytes make 3.00 MB.
    CliResult r = Run({"find-songs", "AN"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Ana -A\t1.00 MB\t03:00\t1\tka\n"
                     "Bojana -B\t1.00 MB\t03:00\t2\tkb\n"
                     "Dan -D\t1.00 MB\t03:00\t2\tkd\n"
                     "Broj nadjenih pesama : 3\n"
                     "3 pesama\t3.00  MB\n");
    // A search without hits still prints both closing lines, with zeros.
    r = Run({"find-songs", "nista"});
    EXPECT_EQ(r.out, "Broj nadjenih pesama : 0\n0 pesama\t0.00  MB\n");
}

// A Windows-1250 list and a UTF-8 list with Serbian letters: both searches find them as users type,
// and with --exact byte for byte (letter case of A-Z only), as before.
TEST(CliFoldedSearch, FoldsByDefaultAndMatchesBytesWithExact) {
    TempFolder dir;
    // The literals are split because a \x escape takes in every hex digit after it: written in one
    // piece, the "aba" after \x8A would become part of the escape.
    const std::string cpLine = SongLine("1", "03:00", "1048576",
                                        "\x8A"
                                        "abanovi\xE6",
                                        "\xD0"
                                        "erdan",
                                        "k1");
    const std::string utfLine = SongLine("2", "03:00", "1048576",
                                         "\xC4\x90or\xC4\x91"
                                         "e",
                                         "\xC4\x8C"
                                         "a\xC5\xA1"
                                         "a",
                                         "k2");
    dir.Write("a.lst", "h\nh\n" + cpLine + "\n");
    dir.Write("b.lst", "h\nh\n" + utfLine + "\n");
    // The expected rows keep the bytes of their own list, whatever encoding the query was typed
    // in.
    const std::string cpSong = "\xD0"
                               "erdan -\x8A"
                               "abanovi\xE6\t1.00 MB\t03:00\t1\tk1\n";
    const std::string utfSong = "\xC4\x8C"
                                "a\xC5\xA1"
                                "a -\xC4\x90or\xC4\x91"
                                "e\t1.00 MB\t03:00\t2\tk2\n";
    // After the name come the offset 4, the code and the list file number, which is 0 for a.lst
    // and 1 for b.lst.
    const std::string cpPerformer = "\x8A"
                                    "abanovi\xE6\t4\t1\t0\n";
    const std::string utfPerformer = "\xC4\x90or\xC4\x91"
                                     "e\t4\t2\t1\n";
    // Each song here is exactly 1 MB, so the count also serves as the total size; a song of
    // another size would need its own total.
    auto songs = [](const std::string& rows, int count) {
        return rows + "Broj nadjenih pesama : " + std::to_string(count) + "\n" + std::to_string(count) +
               " pesama\t" + std::to_string(count) + ".00  MB\n";
    };
    auto performers = [](const std::string& rows, int count) {
        return rows + "Broj nadjenih izvodjaca : " + std::to_string(count) + "\n";
    };
    // Windows hands the tool its arguments as Unicode text, so a query cannot arrive there as
    // Windows-1250 bytes; those cases are for the systems whose arguments are bytes.
    struct Case {
        std::vector<std::string> args;
        std::string out;
        // Table rows that leave this out get false and run on all systems.
        bool bytesQuery = false;
    } cases[] = {
        {{"find-songs", "DJERDAN"}, songs(cpSong, 1)},
        {{"find-songs", "djerdan", "--exact"}, songs("", 0)},
        {{"find-songs", "--exact",
          "\xD0"
          "ERDAN"},
         songs(cpSong, 1),
         true}, // A-Z fold, the rest as it stands
        {{"find-songs", "\xC4\x91"
                        "erdan"},
         songs(cpSong, 1)}, // typed in UTF-8, a Windows-1250 list
        {{"find-songs", "casa"}, songs(utfSong, 1)},
        {{"find-songs", "\xC8"
                        "A\x9A"
                        "A"},
         songs(utfSong, 1),
         true}, // typed in Windows-1250, a UTF-8 list
        {{"find-songs", "a"}, songs(cpSong + utfSong, 2)},
        {{"find-performers", "sabanovic"}, performers(cpPerformer, 1)},
        {{"find-performers", "sabanovic", "--exact"}, performers("", 0)},
        {{"find-performers", "DJORDJE", "--order", "recency"}, performers(utfPerformer, 1)},
        {{"find-performers", "--exact", "\xC4\x90or"}, performers(utfPerformer, 1)},
        {{"find-performers", "o"}, performers(cpPerformer + utfPerformer, 2)},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.bytesQuery)
            continue;
#endif
        std::vector<std::string> args = {"--lists", dir.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        // Reading args[1] needs at least two arguments in each row of the table.
        EXPECT_EQ(r.out, c.out) << c.args[0] << ' ' << c.args[1];
    }
}

// An order list ending in a comma leaves an empty name, which is refused rather than skipped. An
// --order with nothing after it is itself reported as the unknown argument, and --exact does not
// count as the text a search needs.
TEST_F(CliSearch, MistakesAreToldOnStandardError) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"index", "--order", "size"}, "Nepoznat redosled : size"},
        {{"index", "--order", "name,"}, "Nepoznat redosled : "},
        {{"index", "--order"}, "Nepoznat argument : --order"},
        {{"songs", "0", "--file", "0"}, "Nepoznat argument : --file"},
        {{"find-performers"}, "find-performers"},
        {{"find-performers", "a", "b"}, "find-performers"},
        {{"find-songs"}, "find-songs"},
        {{"find-songs", "a", "b"}, "find-songs"},
        {{"find-songs", "--exact"}, "find-songs"},
        {{"find-songs", "a", "--exakt"}, "find-songs"},
        {{"find-performers", "--exact"}, "find-performers"},
        {{"index", "--exact"}, "Nepoznat argument : --exact"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--lists", dir_.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << c.args.front();
        // The message is looked for inside the error text, so other words may stand around it;
        // standard output, however, must stay empty.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
} // namespace zv
