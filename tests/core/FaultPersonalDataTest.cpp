// Fault tests of the personal-data file: one that is a folder or cannot be read at the start, and
// one that cannot be written at the close (a folder in its place, a write cut short, a path
// through a file, a full or read-only disk). The user is told, the customer's data in the file
// is never replaced by the blanks that stood in for it, and the program goes on.

#include "tests/core/FileSizeLimit.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/SelectionFixture.h"
#include "tests/core/SmallTmpfs.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {
namespace {

using test::FakeWindow;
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

const std::string kNotRead = "Licni podaci ne mogu da se procitaju iz fajla : ";
const std::string kNotSaved = "Licni podaci nisu snimljeni u fajl : ";
const std::string kCustomer = "Ana\r\nUlica 1\r\n11000 Beograd\r\n011 123\r\nana@example.org\r\n1\r\n";
const PersonalData kBlanks = {" ", " ", " ", " ", " ", ""};
// What the close writes after the dialog was confirmed with Form(2).
const std::string kConfirmed =
    "Ana \xc8oli\xe6\r\nUlica 1\r\n11000 Beograd\r\n011 123\r\nana@example.org\r\n2\r\n";

TEST(PersonalDataLoadResult, TellsAMissingFileFromOneThatCannotBeRead) {
    TempFolder dir;
    PersonalData stored, order;
    EXPECT_EQ(LoadPersonalData("", stored, order), PersonalDataLoad::kMissing);
    EXPECT_EQ(LoadPersonalData(dir.File("podaci.kfg"), stored, order), PersonalDataLoad::kMissing);
    std::string file = dir.Write("obican", "x");
    EXPECT_EQ(LoadPersonalData(file + "/podaci.kfg", stored, order), PersonalDataLoad::kMissing);
    EXPECT_EQ(LoadPersonalData(dir.Path(), stored, order), PersonalDataLoad::kUnreadable);
    EXPECT_EQ(stored, kBlanks);
    EXPECT_EQ(LoadPersonalData(dir.Write("podaci.kfg", kCustomer), stored, order), PersonalDataLoad::kRead);
    EXPECT_EQ(stored[kNameField], "Ana");
}

// A document started with the personal data at `path`, with the lists of the selection tests.
class PersonalDataFault : public testing::Test {
protected:
    void Start(const std::string& path) {
        path_ = path;
        lists_.Write("Narodna.lst", test::NarodnaList());
        doc_ = std::make_unique<CPesnarikDoc>(lists_.Path(), path_);
        window_.AttachTo(*doc_);
        doc_->LoadCatalogue();
    }
    // The customer works: two songs into the selection, saved with the dialog confirmed.
    void SaveASelection() {
        window_.chooser.current = 0;
        window_.performers.marked = {0};
        doc_->ShowPerformerSongs();
        window_.songs.marked = {0, 1};
        doc_->AddMarkedSongs();
        window_.files.savePaths = {home_.File("izbor.izb")};
        window_.personal.entries = {Form(2)};
        ASSERT_TRUE(doc_->OnSelectionSave());
    }

    TempFolder lists_;
    TempFolder home_;
    std::string path_;
    FakeWindow window_;
    std::unique_ptr<CPesnarikDoc> doc_;
};

TEST_F(PersonalDataFault, AFolderAtTheStartIsToldAndTheProgramGoesOn) {
    std::string path = home_.File("podaci.kfg");
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(path)));
    home_.Write("podaci.kfg/unutra", "x");
    Start(path);
    EXPECT_EQ(window_.messages.shown, (Texts{kNotRead + path_}));
    EXPECT_EQ(doc_->StoredPersonalData(), kBlanks);
    EXPECT_EQ(doc_->OrderPersonalData(), PersonalData{});
    // Told once, however often the start-up load runs.
    doc_->LoadCatalogue();
    EXPECT_EQ(window_.messages.shown.size(), 1u);

    // The customer enters the data in the dialog and saves a selection.
    SaveASelection();
    ASSERT_EQ(window_.personal.opened.size(), 1u);
    EXPECT_EQ(window_.personal.opened[0].name, "");
    EXPECT_TRUE(TempFolder::Read(home_.File("izbor.izb")).starts_with("\tAna \xc8oli\xe6\r\n"));

    // At the close the folder cannot take the confirmed data: told, and left as it was.
    window_.messages.shown.clear();
    doc_->OnCloseDocument();
    EXPECT_EQ(window_.messages.shown, (Texts{kNotSaved + path_ + " (nije obican fajl)"}));
    EXPECT_EQ(FolderEntries(path_), (Texts{"unutra"}));
    EXPECT_EQ(FolderEntries(home_.Path()), (Texts{"izbor.izb", "podaci.kfg"})) << "no temporary file left";
    EXPECT_EQ(doc_->SelectionEntries().Count(), 2);
}

TEST_F(PersonalDataFault, AFolderAtTheStartIsLeftAloneAtACloseWithNothingNewToKeep) {
    std::string path = home_.File("podaci.kfg");
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(path)));
    Start(path);
    EXPECT_EQ(window_.messages.shown, (Texts{kNotRead + path}));
    window_.messages.shown.clear();
    doc_->OnCloseDocument();
    EXPECT_EQ(window_.messages.shown, Texts{}) << "nothing to keep, nothing tried";
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

#ifdef _WIN32
TEST_F(PersonalDataFault, AFileThatCannotBeReadKeepsTheCustomersDataUntilNewDataIsConfirmed) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
TEST_F(PersonalDataFault, AFileThatCannotBeReadKeepsTheCustomersDataUntilNewDataIsConfirmed) {
    if (::geteuid() == 0)
        GTEST_SKIP()
            << "file permissions do not bind the superuser; a folder in place of the file holds for root";
    std::string path = home_.Write("podaci.kfg", kCustomer);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    Start(path);
    EXPECT_EQ(window_.messages.shown, (Texts{kNotRead + path}));
    EXPECT_EQ(doc_->StoredPersonalData(), kBlanks);

    // Closing without new data leaves the customer's file as it is: not five blanks.
    doc_->OnCloseDocument();
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(TempFolder::Read(path), kCustomer);

    // Data confirmed in the dialog is the customer's newer data and is kept at the close.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    Start(path);
    SaveASelection();
    window_.messages.shown.clear();
    doc_->OnCloseDocument();
    EXPECT_EQ(window_.messages.shown, Texts{});
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(TempFolder::Read(path), kConfirmed);
}
#endif

#ifdef _WIN32
TEST_F(PersonalDataFault, WhatIsNoRegularFileIsNeitherWaitedOnNorReadAndIsLeftAlone) {
    ZV_SKIP_ON_WINDOWS("FIFOs and device links are POSIX files");
}
#else
TEST_F(PersonalDataFault, WhatIsNoRegularFileIsNeitherWaitedOnNorReadAndIsLeftAlone) {
    // A start that waits or reads without end is ended by the alarm.
    ::alarm(30);
    std::string fifo = home_.File("cev.kfg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string device = home_.File("uredjaj.kfg");
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    for (const std::string& path : {fifo, device}) {
        SCOPED_TRACE(path);
        window_.messages.shown.clear();
        Start(path);
        EXPECT_EQ(window_.messages.shown, (Texts{kNotRead + path}));
        EXPECT_EQ(doc_->StoredPersonalData(), kBlanks);
        window_.messages.shown.clear();
        doc_->OnCloseDocument();
        EXPECT_EQ(window_.messages.shown, Texts{}) << "nothing to keep, nothing tried";

        // Data confirmed since cannot be kept there either, and the user is told why.
        SaveASelection();
        window_.messages.shown.clear();
        doc_->OnCloseDocument();
        EXPECT_EQ(window_.messages.shown, (Texts{kNotSaved + path + " (nije obican fajl)"}));
    }
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::read_symlink(device), "/dev/zero");
    ::alarm(0);
}
#endif

TEST_F(PersonalDataFault, AFileLargerThanPersonalDataEverIsIsUnreadableAndLeftAlone) {
    for (std::size_t size : {kLargestPersonalDataFile, kLargestPersonalDataFile + 1}) {
        SCOPED_TRACE(size);
        std::string bytes = kCustomer + std::string(size - kCustomer.size(), 'x');
        std::string path = home_.Write("podaci.kfg", bytes);
        window_.messages.shown.clear();
        Start(path);
        doc_->OnCloseDocument();
        if (size <= kLargestPersonalDataFile) {
            EXPECT_EQ(window_.messages.shown, Texts{});
            EXPECT_EQ(doc_->StoredPersonalData()[kNameField], "Ana");
        } else {
            EXPECT_EQ(window_.messages.shown, (Texts{kNotRead + path}));
            EXPECT_EQ(TempFolder::Read(path), bytes);
        }
    }
}

// At the close the file cannot be written: the message names it, the file keeps the customer's
// data, no temporary file is left, and the close goes on.
class PersonalDataAtClose : public PersonalDataFault {
protected:
    void StartWithCustomerAt(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(kCustomer.data(), 1, kCustomer.size(), f);
        std::fclose(f);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        Start(path);
        ASSERT_EQ(window_.messages.shown, Texts{});
        EXPECT_EQ(doc_->StoredPersonalData()[kNameField], "Ana");
        SaveASelection();
        window_.messages.shown.clear();
    }
    void ExpectTheCloseFailsAndKeepsTheFile(const std::string& reason) {
        doc_->OnCloseDocument();
        EXPECT_EQ(window_.messages.shown, (Texts{kNotSaved + path_ + reason}));
        EXPECT_EQ(TempFolder::Read(path_), kCustomer);
        struct stat st {};
        ASSERT_EQ(::stat(path_.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        std::string folder = std::filesystem::path(path_).parent_path().string();
        for (const std::string& name : FolderEntries(folder))
            EXPECT_EQ(name.find(".zvukomat-"), std::string::npos) << "temporary file left: " << name;
        EXPECT_EQ(doc_->SelectionEntries().Count(), 2);
    }
    void ExpectTheNextCloseKeepsTheData() {
        window_.messages.shown.clear();
        doc_->OnCloseDocument();
        EXPECT_EQ(window_.messages.shown, Texts{});
        EXPECT_EQ(TempFolder::Read(path_), kConfirmed);
    }
};

#ifdef _WIN32
TEST_F(PersonalDataAtClose, AWriteCutShort) {
    ZV_SKIP_ON_WINDOWS("the write is cut short by a POSIX file size limit");
}
#else
TEST_F(PersonalDataAtClose, AWriteCutShort) {
    StartWithCustomerAt(home_.File("podaci.kfg"));
    {
        FileSizeLimit limit(20);
        ExpectTheCloseFailsAndKeepsTheFile(" (fajl je prevelik)");
    }
    ExpectTheNextCloseKeepsTheData();
}
#endif

TEST_F(PersonalDataAtClose, AFolderInPlaceOfTheFile) {
    std::string path = home_.File("podaci.kfg");
    StartWithCustomerAt(path);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(path)));
    doc_->OnCloseDocument();
    EXPECT_EQ(window_.messages.shown, (Texts{kNotSaved + path + " (nije obican fajl)"}));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(FolderEntries(home_.Path()), (Texts{"izbor.izb", "podaci.kfg"}));
    ASSERT_EQ(::rmdir(path.c_str()), 0);
    ExpectTheNextCloseKeepsTheData();
}

TEST_F(PersonalDataAtClose, AConfigurationFolderThatIsAFile) {
    // A first run whose configuration "folder" is a file: the file cannot be made there.
    std::string notAFolder = home_.Write("config", "x");
    Start(notAFolder + "/zvukomat/podaci.kfg");
    EXPECT_EQ(window_.messages.shown, Texts{}) << "no file yet is the first run";
    doc_->OnCloseDocument();
    EXPECT_EQ(window_.messages.shown, (Texts{kNotSaved + path_ + " (deo putanje nije folder)"}));
    EXPECT_EQ(TempFolder::Read(notAFolder), "x");
}

#ifdef _WIN32
TEST_F(PersonalDataAtClose, AFolderWithoutWritePermission) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
#else
TEST_F(PersonalDataAtClose, AFolderWithoutWritePermission) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser; a read-only tmpfs holds for root";
    std::string folder = home_.File("config");
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder)));
    StartWithCustomerAt(folder + "/podaci.kfg");
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    ExpectTheCloseFailsAndKeepsTheFile(" (pristup nije dozvoljen)");
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    ExpectTheNextCloseKeepsTheData();
}
#endif

#ifdef _WIN32
TEST_F(PersonalDataAtClose, AReadOnlyDisk) {
    ZV_SKIP_ON_WINDOWS("the disk is a tmpfs mounted for the test");
}
#else
TEST_F(PersonalDataAtClose, AReadOnlyDisk) {
    SmallTmpfs disk(home_.File("disk"), 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    StartWithCustomerAt(disk.File("podaci.kfg"));
    ASSERT_TRUE(disk.SetReadOnly(true));
    ExpectTheCloseFailsAndKeepsTheFile(" (disk je samo za citanje)");
    ASSERT_TRUE(disk.SetReadOnly(false));
    ExpectTheNextCloseKeepsTheData();
}
#endif

#ifdef _WIN32
TEST_F(PersonalDataAtClose, AFullDisk) {
    ZV_SKIP_ON_WINDOWS("the disk is a tmpfs mounted for the test");
}
#else
TEST_F(PersonalDataAtClose, AFullDisk) {
    SmallTmpfs disk(home_.File("disk"), 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    StartWithCustomerAt(disk.File("podaci.kfg"));
    ASSERT_TRUE(disk.Fill("punjenje"));
    ExpectTheCloseFailsAndKeepsTheFile(" (nema mesta na disku)");
    ASSERT_EQ(::unlink(disk.File("punjenje").c_str()), 0);
    ExpectTheNextCloseKeepsTheData();
}
#endif

} // namespace
} // namespace zv
