// zvukomat-cli order, compare and resave, run as the real binary.

#include "tests/core/CliRunner.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/SelectionFixture.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

namespace zv {
namespace {

using test::CliResult;
using test::kCorba;
using test::kPesmaC;
using test::RunCli;
using test::TempFolder;

// Runs the command-line tool as a separate process and checks its exit status, standard output,
// standard error and the files it writes. Each test starts with two song lists on disk, writes
// selection files beside them, runs one command and compares bytes exactly, CR LF ends included.
// In these tests status 0 means every song was found, 3 that the work was done but some song is in
// no list, and 1 that the command failed. The header below holds six personal texts on five lines,
// the fifth line carrying two, and needs a kind line after it.
const std::string kHeader = "\tMarko \xc8olic\r\n\tDruga 2\r\n\tNis\r\n\t018\r\n\tm@x\t2\r\n";

// The constructor fills the lists folder before each test body, and googletest builds a new
// fixture per test, so a list or selection written by one test is not seen by another.
class CliSelection : public testing::Test {
protected:
    CliSelection() {
        lists_.Write("Narodna.lst", test::NarodnaList());
        lists_.Write("Velika.lst", test::VelikaList());
    }
    // Puts the lists option ahead of the command. It takes a braced list only, so tests that hold
    // their arguments in a vector call RunCli themselves.
    CliResult Run(std::initializer_list<std::string> rest) const {
        std::vector<std::string> args = {"--lists", lists_.Path()};
        args.insert(args.end(), rest);
        return RunCli(args);
    }

    TempFolder lists_;
    // Kept apart from the lists because one test compares this folder's complete contents with two
    // expected names.
    TempFolder files_;
};

TEST_F(CliSelection, OrderPrintsPersonalDataKindEntriesAndStatus) {
    std::string path =
        files_.Write("izbor.izb", kHeader + "\t6\r\n2022-02\tk4\r\n2024-01\tk1\r\n2024-01\tv2\r\n");
    CliResult r = Run({"order", path});
    EXPECT_EQ(r.status, 0) << r.err;
    // The status line adds up the entries: 5.00 + 3.58 + 5.00 = 13.58 MB, and 300 + 275 + 60 = 635
    // seconds, told as 00:10:35.
    EXPECT_EQ(r.out, "P\t0\tMarko \xc8olic\nP\t1\tDruga 2\nP\t2\tNis\nP\t3\t018\nP\t4\tm@x\nP\t5\t2\nK\t3\n"
                     "E\t" +
                         kCorba + "\t" + kPesmaC +
                         "\t2022-02\tk4\t5.00 MB\t300\tfound\n"
                         "E\tABBA\tWaterloo\t2024-01\tk1\t3.58 MB\t275\tfound\n"
                         "E\tVeliki\tDruga\t2024-01\tv2\t5.00 MB\t60\tfound\n"
                         "S\t3 pesama u izboru\t13.58  MB\tTrajanje : 00:10:35\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliSelection, OrderMarksSongsNoListHoldsAndExitsWithThree) {
    std::string path = files_.Write("stari.izb", "2019-01\tstari\r\n2024-01\tk2\r\n");
    CliResult r = Run({"order", path});
    EXPECT_EQ(r.status, 3);
    // Without personal lines the tool's own personal data stays: six empty texts.
    EXPECT_EQ(r.out, "P\t0\t\nP\t1\t\nP\t2\t\nP\t3\t\nP\t4\t\nP\t5\t\nK\t3\n"
                     "E\t\tstari\t2019-01\tstari\t0.00 MB\t0\tmissing\n"
                     "E\tABBA\tSOS\t2024-01\tk2\t1.00 MB\t190\tfound\n"
                     "S\t2 pesama u izboru\t1.00  MB\tTrajanje : 00:03:10\n");
    EXPECT_EQ(r.err, "Broj pesama koje nisu pronadjene u listama : 1\n");
}

TEST_F(CliSelection, OrderFindsSongsWhoseKeysHoldSeparatorsAndALastLineEndedByABareCr) {
    // The keys are field 6 of the list lines: "g;h" and "h", as adding the songs saved them.
    lists_.Write("Zarez.lst",
                 "Lista\r\n;;;;;;\r\n" + test::SongLine("2024-04", "3:00", "1048576", "Dule", "Prva", "g;h") +
                     "\r\n" + test::SongLine("2024-04", "2:00", "2097152", "Dule", "Druga", "h") + "\r\n");
    std::string path =
        files_.Write("zarez.izb", kHeader + "\t1\r\n2024-04\th\r\n2024-04\tg;h\r\n2024-01\tk1\r");
    CliResult r = Run({"order", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "P\t0\tMarko \xc8olic\nP\t1\tDruga 2\nP\t2\tNis\nP\t3\t018\nP\t4\tm@x\nP\t5\t2\nK\t1\n"
                     "E\tDule\tDruga\t2024-04\th\t2.00 MB\t120\tfound\n"
                     "E\tDule\tPrva\t2024-04\tg;h\t1.00 MB\t180\tfound\n"
                     "E\tABBA\tWaterloo\t2024-01\tk1\t3.58 MB\t275\tfound\n"
                     "S\t3 pesama u izboru\t6.58  MB\tTrajanje : 00:09:35\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliSelection, AFileThatCannotBeOpenedExitsWithOne) {
    std::string path = files_.File("nema.izb");
    std::string out = files_.File("out.izb");
    std::string other = files_.Write("drugi.izb", "2024-01\tk1\n");
    for (auto command :
         {std::vector<std::string>{"order", path}, {"resave", path, out}, {"compare", path, other}}) {
        std::vector<std::string> args = {"--lists", lists_.Path()};
        args.insert(args.end(), command.begin(), command.end());
        CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << command[0];
        EXPECT_EQ(r.out, "") << command[0];
        EXPECT_EQ(r.err, "Fajl nije moguce otvoriti : " + path + "\n") << command[0];
    }
    // A resave whose input cannot be opened must not leave an empty output behind.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(CliSelection, ResaveWritesWhatTheProgramWouldSave) {
    // The input has bare LF ends after the header, kind 6, and a code with blanks on both sides;
    // the output shows CR LF, kind 3 and only the leading blank kept.
    std::string in = files_.Write("izbor.izb", kHeader + "\t6\n2024-01\tk1\n 2024-01  \tk2\n2022-02\tk4\n");
    std::string out = files_.File("novi.izb");
    CliResult r = Run({"resave", in, out});
    EXPECT_EQ(r.status, 3) << "the line with a blank before its code is found in no list";
    // CR LF line ends, the kind as loaded, found songs with the list's texts, the missing song
    // with its own texts (trailing blanks of its code removed).
    EXPECT_EQ(TempFolder::Read(out), kHeader + "\t3\r\n2024-01\tk1\r\n 2024-01\tk2\r\n2022-02\tk4\r\n");

    // What resave wrote resaves to the same bytes.
    std::string again = files_.File("opet.izb");
    // Status 3 again, because the kept leading blank still matches no list.
    EXPECT_EQ(Run({"resave", out, again}).status, 3);
    EXPECT_EQ(TempFolder::Read(again), TempFolder::Read(out));
}

TEST_F(CliSelection, ResaveToAPlaceThatCannotBeWrittenExitsWithOne) {
    std::string in = files_.Write("izbor.izb", kHeader + "\t1\r\n2024-01\tk1\r\n");
    // Neither folder in this path exists, and the tool reports that instead of creating them.
    std::string out = files_.File("nema/folder/novi.izb");
    CliResult r = Run({"resave", in, out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Izbor nije snimljen jer fajl nije moguce upisati : " + out + " (folder ne postoji)\n");
}

#ifdef _WIN32
TEST_F(CliSelection, ResaveFollowsALinkAndLeavesWhatIsNoRegularFileAlone) {
    ZV_SKIP_ON_WINDOWS("symbolic links and FIFOs are POSIX files");
}
#else
TEST_F(CliSelection, ResaveFollowsALinkAndLeavesWhatIsNoRegularFileAlone) {
    std::string in = files_.Write("izbor.izb", kHeader + "\t1\r\n2024-01\tk1\r\n");
    std::string target = files_.Write("pravi.izb", "staro");
    std::string link = files_.File("veza.izb");
    // The relative target is resolved from the link's own folder, so it names the file written
    // above.
    ASSERT_EQ(::symlink("pravi.izb", link.c_str()), 0);
    CliResult r = Run({"resave", in, link});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempFolder::Read(target), kHeader + "\t1\r\n2024-01\tk1\r\n");
    // Replacing the link itself with a new file would also give readable contents under its name,
    // so the link and its target are checked separately.
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    std::string fifo = files_.File("cev.izb");
    // Nothing reads this FIFO, so a plain blocking open for writing would hang the test rather
    // than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    r = Run({"resave", in, fifo});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Izbor nije snimljen jer fajl nije moguce upisati : " + fifo + " (nije obican fajl)\n");
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}
#endif

#ifdef _WIN32
TEST_F(CliSelection, AResaveKilledHalfwayLeavesNoTemporaryFile) {
    ZV_SKIP_ON_WINDOWS("the tool is ended by a POSIX file size limit");
}
#else
TEST_F(CliSelection, AResaveKilledHalfwayLeavesNoTemporaryFile) {
    // Enough songs for some 40 KB; the system ends the tool after the first 8 KB or less.
    std::string bytes = kHeader + "\t1\r\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "2019-01\tnema" + std::to_string(i) + "\r\n";
    std::string in = files_.Write("izbor.izb", bytes);
    std::string out = files_.Write("novi.izb", "staro");
    // With exec the tool takes the shell's place, so the limit applies to it and the signal is
    // reported as its own end.
    CliResult r = RunCli({"--lists", lists_.Path(), "resave", in, out}, std::string(), "ulimit -f 8; exec ");
    EXPECT_EQ(r.signal, SIGXFSZ) << r.status << " " << r.err;
    // The old contents survive because the output is not touched until the new bytes are complete.
    EXPECT_EQ(TempFolder::Read(out), "staro");
    EXPECT_EQ(test::FolderEntries(files_.Path()), (std::vector<std::string>{"izbor.izb", "novi.izb"}));
}
#endif

TEST_F(CliSelection, ComparePrintsHighlightedRowsThenTheCount) {
    std::string a = files_.Write("a.izb", kHeader + "\t1\r\n2024-01\tk1\r\n2024-01\tk2\r\n2022-02\tk4\r\n");
    std::string b = files_.Write("b.izb", kHeader + "\t1\r\n2022-02\tK4\r\n2024-01\tk1\r\n2024-01\tk1\r\n");
    CliResult r = Run({"compare", a, b});
    EXPECT_EQ(r.status, 0) << r.err;
    // Rows count from 0 and are listed once, but the count is of pairs: k1 matches two lines of b
    // and k4 matches K4 regardless of case, giving 2 + 1 = 3 for two rows.
    EXPECT_EQ(r.out, "H\t0\nH\t2\nBroj pesama koje postoje i u jednom i u drugom izboru je 3\n");
    EXPECT_EQ(r.err, "");

    CliResult missing = Run({"compare", a, files_.File("nema.izb")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Fajl nije moguce otvoriti : " + files_.File("nema.izb") + "\n");
}

TEST_F(CliSelection, WrongArgumentsAreRefused) {
    for (auto args : {std::vector<std::string>{"order"}, {"compare", "a"}, {"resave", "a"}}) {
        CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        // Only the presence of a message is required, so its wording may change freely.
        EXPECT_FALSE(r.err.empty()) << args[0];
    }
    CliResult help = RunCli({"--help"});
    EXPECT_NE(help.out.find("order FILE"), std::string::npos);
    EXPECT_NE(help.out.find("compare A B"), std::string::npos);
    EXPECT_NE(help.out.find("resave A OUT"), std::string::npos);
}

} // namespace
} // namespace zv
