/*
 * Runs the command-line tool as a separate process on a temporary folder of list files and checks
 * its exit status, standard output and standard error. The fixture writes two files whose entries
 * and offsets are known, and Args puts the folder option before each command. Results go to
 * standard output with status 0; mistakes leave it empty and give status 1 with a message on
 * standard error. Large outputs are compared with text made from an index built inside the test.
 */
#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"
#include "tests/core/CliRunner.h"
#include "tests/core/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::CliResult;
using test::RunCli;
using test::SongLine;
using test::TempFolder;

// GoogleTest makes a new fixture for each test, so a c.lst added by one test is not seen by
// another.
class CliCatalogue : public testing::Test {
protected:
    void SetUp() override {
        // The first two lines are one performer in two spellings with two codes, so they form one
        // run with entries 0 and 1. The third opens a new run as entry 2, and its size is
        // deliberately not a number.
        line1_ = SongLine("2026-10", "03:00", "1048576",
                          "\xc8"
                          "ola",
                          "Prva", "k1");
        line2_ = SongLine("2026-11", " 4:05", "3751936",
                          "\xc8"
                          "OLA  ",
                          "Druga", "k 2");
        line3_ = SongLine("2026-10", "02:00", "abc", "Bora", "Treca", "k3");
        // Written before A.LST, yet numbered 1, since files are numbered in name order. Its last
        // line has no line end.
        dir_.Write("b.lst", "h\r\nh\r\n" + line1_ + "\r\n" + line2_ + "\r\n" + line3_);
        dir_.Write("A.LST", "only\nheaders\n");
    }
    std::vector<std::string> Args(std::initializer_list<std::string> rest) const {
        std::vector<std::string> args = {"--lists", dir_.Path()};
        args.insert(args.end(), rest);
        return args;
    }

    TempFolder dir_;
    std::string line1_, line2_, line3_;
};

TEST_F(CliCatalogue, FilesListsNumberNameAndPath) {
    CliResult r = RunCli(Args({"files"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0\tA\t" + dir_.File("A.LST") + "\n1\tb\t" + dir_.File("b.lst") + "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliCatalogue, IndexPrintsEveryEntryOrThoseListedForOneFile) {
    // The two short header lines take six bytes, and each song line is followed by two bytes of
    // line end.
    const std::uint64_t o1 = 6, o2 = o1 + line1_.size() + 2, o3 = o2 + line2_.size() + 2;
    CliResult r = RunCli(Args({"index"}));
    EXPECT_EQ(r.status, 0) << r.err;
    std::string expected = "0\t1\t1\t" + std::to_string(o1) + "\t2026-10\t\xc8ola\n" + //
                           "1\t1\t0\t" + std::to_string(o2) + "\t2026-11\t\xc8OLA\n" + //
                           "2\t1\t1\t" + std::to_string(o3) + "\t2026-10\tBora\n";
    EXPECT_EQ(r.out, expected);

    // For one file only the entries that open a run are printed, and they keep their numbers in
    // the whole index: 0 and 2.
    r = RunCli(Args({"index", "--file", "1"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0\t1\t1\t" + std::to_string(o1) + "\t2026-10\t\xc8ola\n" + "2\t1\t1\t" +
                         std::to_string(o3) + "\t2026-10\tBora\n");

    // A.LST has header lines only; that is an empty result, not a mistake.
    r = RunCli(Args({"index", "--file", "0"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

// A big index goes out in many pieces of output: every entry must come out once, in
// order and numbered, the pieces' seams included, and so must a name too long for any buffer.
TEST_F(CliCatalogue, ABigIndexComesOutWholeAndInOrder) {
    std::string big = "h\nh\n";
    for (int i = 0; i < 30000; ++i) {
        // Two lines share a performer but not a code, so every line opens an entry. The long name
        // stands on one line, and the next line starts a run of its own.
        const std::string performer =
            i == 6000 ? std::string(100000, 'N') : "Izvodjac " + std::to_string(i / 2);
        big +=
            SongLine(i % 2 == 0 ? "2026-10" : "2026-11", "03:00", "1048576", performer, "Naslov", "k") + "\n";
    }
    dir_.Write("c.lst", big);

    // The expected text comes from the index built in this process, so a difference points to the
    // printing and not to the indexing.
    CatalogueIndex index;
    ListFiles files = FindListFiles(dir_.Path()).files;
    BuildIndex(files, index);
    ASSERT_GT(index.Count(), 20000);
    std::string expected, expectedOfFile;
    for (std::int32_t e = 0; e < index.Count(); ++e) {
        const std::string line = std::to_string(e) + "\t" + std::to_string(index.fileNumber[e]) + "\t" +
                                 std::to_string(index.startsRun[e]) + "\t" + std::to_string(index.offset[e]) +
                                 "\t" + std::string(index.recencyCode[e]) + "\t" +
                                 std::string(index.performer[e]) + "\n";
        expected += line;
        // c.lst comes after A and b and so has number 2.
        if (index.fileNumber[e] == 2 && index.startsRun[e] == 1)
            expectedOfFile += line;
    }
    CliResult r = RunCli(Args({"index"}));
    EXPECT_EQ(r.status, 0) << r.err;
    // Compared as a plain condition because EXPECT_EQ would print both texts, megabytes long, when
    // they differ.
    EXPECT_TRUE(r.out == expected) << "output of " << r.out.size() << " bytes differs from "
                                   << expected.size();

    r = RunCli(Args({"index", "--file", "2"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == expectedOfFile)
        << "output of " << r.out.size() << " bytes differs from " << expectedOfFile.size();
}

TEST_F(CliCatalogue, SongsPrintsTheSongPaneAndItsStatusTexts) {
    // Entry 0 opens the run, so the songs of both its codes are shown. 3751936 bytes divided by
    // 1048576 is 3.578, shown as 3.58, and the sum of both sizes gives 4.58.
    CliResult r = RunCli(Args({"songs", "0"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Prva\t1.00 MB\t03:00\t2026-10\tk1\n"
                     "Druga\t3.58 MB\t4:05\t2026-11\tk 2\n"
                     "2 pesama\t4.58  MB\n");

    // The size "abc" counts as 0 and the song is still listed.
    r = RunCli(Args({"songs", "2"}));
    EXPECT_EQ(r.out, "Treca\t0.00 MB\t02:00\t2026-10\tk3\n1 pesama\t0.00  MB\n");

    // Entry 1 opens no run: in name order it reads on to the end of the run, as a row would.
    r = RunCli(Args({"songs", "1"}));
    EXPECT_EQ(r.out, "Druga\t3.58 MB\t4:05\t2026-11\tk 2\n1 pesama\t3.58  MB\n");
}

TEST_F(CliCatalogue, MistakesAreToldOnStandardError) {
    // The fixture has entries 0 to 2 and files 0 and 1, so 3 and 2 are the first numbers out of
    // range.
    struct Case {
        std::vector<std::string> args;
        const char* message; // part of what standard error must say
    } cases[] = {
        {Args({"songs", "3"}), "Nema stavke broj 3"},
        {Args({"songs", "-1"}), "Neispravan broj stavke"},
        {Args({"songs", "x"}), "Neispravan broj stavke"},
        {Args({"songs"}), "songs"},
        {Args({"index", "--file", "2"}), "Nema liste broj 2"},
        {Args({"index", "--file"}), "Nepoznat argument"},
        {Args({"files", "extra"}), "files"},
        {Args({"sing"}), "Nepoznata komanda : sing"},
        {{"--lists"}, "Nepoznata opcija"},
        {{"--colour", "files"}, "Nepoznata opcija : --colour"},
        {{}, "Upotreba"},
    };
    for (const Case& c : cases) {
        CliResult r = RunCli(c.args);
        std::string shown = c.args.empty() ? "" : c.args.back();
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << ": " << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
}

// Output that cannot be written (a full disk) is no success: every command says so and ends with
// status 1, whether its output is small or big enough to go out before the end.
TEST_F(CliCatalogue, OutputThatCannotBeWrittenIsAFailure) {
    std::string big = "h\nh\n";
    // Each line has a performer of its own, so the index has more than 20000 lines to print, while
    // files prints three.
    for (int i = 0; i < 20000; ++i)
        big += SongLine("2026-10", "03:00", "1048576", "Izvodjac " + std::to_string(i), "Naslov", "k") + "\n";
    dir_.Write("c.lst", big);
    for (const auto& args : std::vector<std::vector<std::string>>{{"files"},
                                                                  {"index"},
                                                                  {"songs", "0"},
                                                                  {"find-performers", "o"},
                                                                  {"find-songs", "a"},
                                                                  {"--help"}}) {
        // Help is asked for without a folder; the other commands need one.
        std::vector<std::string> full = args[0] == "--help" ? args : Args({});
        if (args[0] != "--help")
            full.insert(full.end(), args.begin(), args.end());
        // On Linux every write to /dev/full fails as on a full disk. Short output may sit in a
        // buffer until the end, so the failure may not show before the last flush.
        CliResult r = RunCli(full, "/dev/full");
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "Izlaz nije moguce zapisati\n") << args[0];
    }
}

TEST(Cli, AFolderWithoutListFilesSaysSo) {
    TempFolder empty;
    // The folder's name matches, but it cannot be read as a list. The tool must name it on
    // standard error as well as say that no lists were found.
    std::filesystem::create_directory(NativePath(empty.File("dir.lst")));
    for (const char* command : {"files", "index"}) {
        CliResult r = RunCli({"--lists", empty.Path(), command});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(empty.File("dir.lst")), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Nema *.lst fajlova u folderu u kome je smesten program !\n"), std::string::npos)
            << r.err;
    }
}

TEST(Cli, HelpDescribesEveryCommand) {
    // Help that was asked for goes to standard output with status 0, unlike the usage text shown
    // when no arguments are given.
    CliResult r = RunCli({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* command : {"files", "index", "--file", "songs", "--lists"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

} // namespace
} // namespace zv
