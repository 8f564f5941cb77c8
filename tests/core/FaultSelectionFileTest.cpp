// Fault tests of the selection file: a file of a million song lines, a file that is a folder or
// cannot be read, and saves into a folder that cannot be written and onto a full disk. The user
// is told, the selection and the file that was there stay as they were, and the program goes on:
// once the fault is gone, the next save takes place.

#include "selection/StatusTexts.h"
#include "tests/core/CliRunner.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/SelectionFixture.h"
#include "tests/core/SmallTmpfs.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {
namespace {

#ifndef _WIN32
using test::FileSizeLimit;
#endif
using test::FolderEntries;
using test::Form;
#ifndef _WIN32
using test::SmallTmpfs;
#endif
using test::TempFolder;
using Texts = std::vector<std::string>;
using Rows = std::vector<std::pair<std::string, std::string>>;

const std::string kCannotOpen = "Fajl nije moguce otvoriti : ";
const std::string kCannotWrite = "Izbor nije snimljen jer fajl nije moguce upisati : ";
const std::string kSaveQuestion = "Da li zelite snimanje izabrane liste pesama  ?";
const std::string kOld = "\tstari\r\n\tizbor\r\n\tc\r\n\td\r\n\te\t1\r\n\t1\r\n2024-01\tk1\r\n";

// ---- A selection file of a million lines ------------------------------------------------------

// Counts the rows the document tells the pane about, without keeping them.
struct CountingSelectionPane : ISelectionPane {
    std::int64_t inserted = 0;
    void SelectionRowInserted(int) override { ++inserted; }
    void SelectionRowRemoved(int) override { --inserted; }
    void SelectionRowsReset() override { inserted = 0; }
    void RepaintSelectionPane() override {}
    std::vector<int> MarkedSelectionRows() const override { return {}; }
    void ClearHighlights() override {}
    void HighlightRow(int) override {}
};

TEST(HugeSelectionFile, AMillionSongLinesLoadAndAreWrittenBackWhole) {
    TempFolder lists;
    TempFolder home;
    lists.Write("Narodna.lst", test::NarodnaList());
    constexpr int kLines = 1000000;
    std::string bytes = "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t2\r\n\t9\r\n";
    bytes.reserve(bytes.size() + std::size_t{kLines} * 20);
    for (int i = 0; i < kLines; ++i) {
        bytes += "2024-01\tk";
        bytes += std::to_string(i);
        bytes += "\r\n";
    }
    std::string path = home.Write("veliki.izb", bytes);

    CPesnarikDoc doc(lists.Path(), std::string());
    test::FakeMessages messages;
    test::FakeStatusBar status;
    CountingSelectionPane pane;
    doc.AttachWindow({.selection = &pane, .frame = &status, .dialogs = &messages});
    doc.LoadCatalogue();

    SelectionLoad load = doc.LoadSelectionFile(path);
    ASSERT_TRUE(load.opened);
    // k1 and k2 stand in the list with code 2024-01; every other song is in no list.
    EXPECT_EQ(doc.SelectionEntries().Count(), kLines);
    EXPECT_EQ(pane.inserted, kLines);
    EXPECT_EQ(load.Missing(), kLines - 2);
    EXPECT_EQ(doc.SelectionEntries().Title(1), "Waterloo");
    EXPECT_EQ(doc.SelectionEntries().Title(2), "SOS");
    EXPECT_EQ(doc.SelectionEntries().Title(kLines - 1), "k999999");
    EXPECT_EQ(messages.shown, (Texts{"Broj pesama koje nisu pronadjene u listama : 999998"}));
    EXPECT_EQ(status.panes[kPaneSelectionCount], "1000000 pesama u izboru");
    EXPECT_EQ(doc.SelectionKind(), 9);

    // Nothing is lost: written again, the file is the same bytes.
    ASSERT_TRUE(doc.StoreSelectionFile(path));
    EXPECT_EQ(TempFolder::Read(path), bytes);
}

// ---- A selection file that is a folder or cannot be read -------------------------------------

class UnreadableSelectionFile : public test::SelectionFixture {
protected:
    void SetUp() override { AddThree(); }

    // The open command on that path: the message, and nothing of the selection changed.
    void ExpectOpenChangesNothing(const std::string& path) {
        window_.messages.shown.clear();
        window_.messages.answers = {false}; // no save first
        window_.files.openPaths = {path};
        Rows before = Entries();
        doc_.OnSelectionOpen();
        EXPECT_EQ(window_.messages.shown, (Texts{kCannotOpen + path}));
        EXPECT_EQ(Entries(), before);
        ExpectPaneMirrorsEntries();
        EXPECT_TRUE(doc_.IsModified());
        EXPECT_TRUE(doc_.Untitled());
        EXPECT_EQ(doc_.FilePath(), "");
        EXPECT_EQ(doc_.SelectionKind(), 1);
        EXPECT_EQ(doc_.OrderPersonalData(), PersonalData{});
        EXPECT_EQ(window_.wait.depth, 0);

        // Nor does a comparison with it; the rows keep their marks.
        window_.selection.marked = {1};
        EXPECT_EQ(doc_.CompareWithSelectionFile(path), -1);
        EXPECT_EQ(window_.messages.shown.back(), kCannotOpen + path);
        EXPECT_EQ(window_.selection.marked, (std::vector<int>{1}));

        // The program goes on: a good file loads next.
        std::string good = home_.Write("dobar.izb", kOld);
        window_.files.openPaths = {good};
        window_.messages.answers = {false};
        doc_.OnSelectionOpen();
        EXPECT_EQ(Entries(), (Rows{{"ABBA", "Waterloo"}}));
        EXPECT_EQ(doc_.FilePath(), good);
    }
};

TEST_F(UnreadableSelectionFile, AFolderInPlaceOfTheFile) {
    std::string path = home_.File("folder.izb");
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(path)));
    home_.Write("folder.izb/unutra", "x");
    ExpectOpenChangesNothing(path);
    EXPECT_EQ(FolderEntries(path), (Texts{"unutra"}));
}

TEST_F(UnreadableSelectionFile, APathThroughAFile) {
    home_.Write("obican", "x");
    ExpectOpenChangesNothing(home_.File("obican/izbor.izb"));
}

#ifdef _WIN32
TEST_F(UnreadableSelectionFile, AFileWithoutReadPermission) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
TEST_F(UnreadableSelectionFile, AFileWithoutReadPermission) {
    if (::geteuid() == 0)
        GTEST_SKIP()
            << "file permissions do not bind the superuser; a folder in place of the file holds for root";
    std::string path = home_.Write("zakljucan.izb", kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ExpectOpenChangesNothing(path);
}
#endif

// What is no regular file is neither waited on nor read: a FIFO without a writer, a device that
// never ends, a socket. A test that hangs or runs out of memory is ended by the alarm.
class NoRegularFile : public UnreadableSelectionFile {
protected:
#ifndef _WIN32
    NoRegularFile() {
        ::alarm(30);
    }
    ~NoRegularFile() override {
        ::alarm(0);
    }
#endif
};

#ifdef _WIN32
TEST_F(NoRegularFile, AFifo) {
    ZV_SKIP_ON_WINDOWS("FIFOs are POSIX files");
}
#else
TEST_F(NoRegularFile, AFifo) {
    std::string path = home_.File("cev.izb");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    ExpectOpenChangesNothing(path);
    EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
}
#endif

#ifdef _WIN32
TEST_F(NoRegularFile, ADeviceWithoutEnd) {
    ZV_SKIP_ON_WINDOWS("/dev/zero is a POSIX device");
}
#else
TEST_F(NoRegularFile, ADeviceWithoutEnd) {
    ExpectOpenChangesNothing("/dev/zero");
}
#endif

#ifdef _WIN32
TEST_F(NoRegularFile, ALinkToADevice) {
    ZV_SKIP_ON_WINDOWS("symbolic links to devices are POSIX files");
}
#else
TEST_F(NoRegularFile, ALinkToADevice) {
    std::string path = home_.File("veza.izb");
    ASSERT_EQ(::symlink("/dev/urandom", path.c_str()), 0);
    ExpectOpenChangesNothing(path);
}
#endif

#ifdef _WIN32
TEST(UnreadableSelectionFileCli, OrderCompareAndResaveFail) {
    ZV_SKIP_ON_WINDOWS("FIFOs and devices are POSIX files, and the tool runs under timeout");
}
#else
TEST(UnreadableSelectionFileCli, OrderCompareAndResaveFail) {
    TempFolder lists;
    TempFolder home;
    lists.Write("Narodna.lst", test::NarodnaList());
    std::string folder = home.File("folder.izb");
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder)));
    std::string fifo = home.File("cev.izb");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string good = home.Write("dobar.izb", kOld);
    struct Case {
        Texts args;
        std::string message;
    } cases[] = {
        {{"order", folder}, kCannotOpen + folder},
        {{"resave", folder, home.File("novi.izb")}, kCannotOpen + folder},
        {{"compare", good, folder}, kCannotOpen + folder},
        {{"order", fifo}, kCannotOpen + fifo},
        {{"resave", fifo, home.File("novi.izb")}, kCannotOpen + fifo},
        {{"compare", good, fifo}, kCannotOpen + fifo},
        {{"order", "/dev/zero"}, kCannotOpen + "/dev/zero"},
        {{"compare", good, "/dev/urandom"}, kCannotOpen + "/dev/urandom"},
    };
    for (const Case& c : cases) {
        Texts args = {"--lists", lists.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A tool that waits or reads without end is stopped after a while and fails the case.
        test::CliResult r = test::RunCli(args, std::string(), "exec timeout -s KILL 20 ");
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[0] << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(home.File("novi.izb")));
    EXPECT_EQ(TempFolder::Read(good), kOld);
}
#endif

// ---- Saves that cannot take place -------------------------------------------------------------

// A selection of three songs, saved once to `path_`, then changed: the next save writes there
// without a chooser. The file holds `kOld` before that save.
class FailingSave : public test::SelectionFixture {
protected:
    // The selection as saved at `path`, with `old` already in that file.
    void StartWithFileAt(const std::string& path) {
        path_ = path;
        AddThree();
        window_.files.savePaths = {path_};
        window_.personal.entries = {Form()};
        ASSERT_TRUE(doc_.OnSelectionSave());
        ASSERT_EQ(window_.messages.shown, Texts{});
        ShowSongs(2);
        AddMarked({0});
        ASSERT_TRUE(doc_.IsModified());
        before_ = Entries();
    }
    void WriteOld() {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(kOld.data(), 1, kOld.size(), f);
        std::fclose(f);
    }

    // A save now fails: the message names the file and the reason, the old file and the
    // selection stay, no temporary file is left, and closing stays open until the save takes
    // place. `others`: the files in the folder that are not ours (sorting after the selection
    // file's name).
    void ExpectTheSaveFails(const std::string& reason, const Texts& others = {}) {
        window_.messages.shown.clear();
        window_.personal.entries = {Form()};
        EXPECT_FALSE(doc_.OnSelectionSave());
        EXPECT_EQ(window_.messages.shown, (Texts{kCannotWrite + path_ + reason}));
        EXPECT_EQ(TempFolder::Read(path_), kOld);
        Texts expected{std::filesystem::path(path_).filename().string()};
        expected.insert(expected.end(), others.begin(), others.end());
        EXPECT_EQ(FolderEntries(std::filesystem::path(path_).parent_path().string()), expected)
            << "no temporary file left";
        EXPECT_EQ(Entries(), before_);
        ExpectPaneMirrorsEntries();
        EXPECT_TRUE(doc_.IsModified());
        EXPECT_FALSE(doc_.Untitled());
        EXPECT_EQ(doc_.FilePath(), path_);

        window_.messages.answers = {true};
        window_.personal.entries = {Form()};
        EXPECT_FALSE(doc_.SaveModified()) << "a failed save keeps the program open";
        EXPECT_EQ(Entries(), before_);
    }

    // Once the fault is gone, the next save takes place.
    void ExpectTheSaveSucceeds() {
        window_.messages.shown.clear();
        window_.personal.entries = {Form()};
        EXPECT_TRUE(doc_.OnSelectionSave());
        EXPECT_EQ(window_.messages.shown, Texts{});
        EXPECT_FALSE(doc_.IsModified());
        std::string saved = TempFolder::Read(path_);
        EXPECT_NE(saved.find("2024-01\tk1\r\n2024-01\tk2\r\n2022-02\tk4\r\n2024-03\tk5\r\n"),
                  std::string::npos)
            << saved;
    }

    std::string path_;
    Rows before_;
};

#ifdef _WIN32
TEST_F(FailingSave, AFileSizeLimitCutsTheWriteShort) {
    ZV_SKIP_ON_WINDOWS("the write is cut short by a POSIX file size limit");
}
#else
TEST_F(FailingSave, AFileSizeLimitCutsTheWriteShort) {
    StartWithFileAt(home_.File("izbor.izb"));
    WriteOld();
    {
        FileSizeLimit limit(100); // the header and a little more
        ExpectTheSaveFails(" (fajl je prevelik)");
    }
    ExpectTheSaveSucceeds();
}
#endif

TEST_F(FailingSave, AFolderInPlaceOfTheFileIsLeftAsItIs) {
    StartWithFileAt(home_.File("izbor.izb"));
    ASSERT_EQ(::unlink(path_.c_str()), 0);
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(path_)));
    window_.personal.entries = {Form()};
    EXPECT_FALSE(doc_.OnSelectionSave());
    EXPECT_EQ(window_.messages.shown, (Texts{kCannotWrite + path_ + " (nije obican fajl)"}));
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_EQ(FolderEntries(home_.Path()), (Texts{"izbor.izb"})) << "no temporary file left";
    EXPECT_TRUE(doc_.IsModified());
    ASSERT_EQ(::rmdir(path_.c_str()), 0);
    ExpectTheSaveSucceeds();
}

TEST_F(FailingSave, AFolderThatIsAFileCannotTakeTheSave) {
    // The chosen folder turned out to be a file: no write can go there, for root neither.
    std::string notAFolder = home_.Write("obican", "x");
    AddThree();
    ShowSongs(2);
    AddMarked({0});
    std::string path = notAFolder + "/izbor.izb";
    window_.files.savePaths = {path};
    window_.personal.entries = {Form()};
    EXPECT_FALSE(doc_.OnSelectionSave());
    EXPECT_EQ(window_.messages.shown, (Texts{kCannotWrite + path + " (deo putanje nije folder)"}));
    EXPECT_EQ(TempFolder::Read(notAFolder), "x");
    EXPECT_EQ(Entries().size(), 4u);
    EXPECT_TRUE(doc_.IsModified());
    // The next save asks for a place again and takes place there.
    path_ = home_.File("izbor.izb");
    window_.files.savePaths = {path_};
    ExpectTheSaveSucceeds();
}

#ifdef _WIN32
TEST_F(FailingSave, AFolderWithoutWritePermission) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
TEST_F(FailingSave, AFolderWithoutWritePermission) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser; a read-only tmpfs holds for root";
    std::string folder = home_.File("zakljucan");
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder)));
    StartWithFileAt(folder + "/izbor.izb");
    WriteOld();
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    ExpectTheSaveFails(" (pristup nije dozvoljen)");
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ExpectTheSaveSucceeds();
}
#endif

#ifdef _WIN32
TEST_F(FailingSave, AReadOnlyDisk) {
    ZV_SKIP_ON_WINDOWS("the disk is a tmpfs mounted for the test");
}
#else
TEST_F(FailingSave, AReadOnlyDisk) {
    SmallTmpfs disk(home_.File("disk"), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    StartWithFileAt(disk.File("izbor.izb"));
    WriteOld();
    ASSERT_TRUE(disk.SetReadOnly(true));
    ExpectTheSaveFails(" (disk je samo za citanje)");
    ASSERT_TRUE(disk.SetReadOnly(false));
    ExpectTheSaveSucceeds();
}
#endif

#ifdef _WIN32
TEST_F(FailingSave, AFullDisk) {
    ZV_SKIP_ON_WINDOWS("the disk is a tmpfs mounted for the test");
}
#else
TEST_F(FailingSave, AFullDisk) {
    SmallTmpfs disk(home_.File("disk"), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    StartWithFileAt(disk.File("izbor.izb"));
    WriteOld();
    ASSERT_TRUE(disk.Fill("punjenje"));
    ExpectTheSaveFails(" (nema mesta na disku)", {"punjenje"}); // the filler is no file of ours
    ASSERT_EQ(::unlink(disk.File("punjenje").c_str()), 0);
    ExpectTheSaveSucceeds();
}
#endif

} // namespace
} // namespace zv
