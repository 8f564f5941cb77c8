// Folders and files named in Serbian letters, and saves over files that exist: what Windows takes
// through its wide-character calls and its replacing rename, and what every system must do alike.

#include "base/AtomicFile.h"
#include "base/LineReader.h"
#include "base/RegularFile.h"
#include "catalogue/ListFiles.h"
#include "tests/core/CliRunner.h"
#include "tests/core/SelectionFixture.h"
#include "tests/core/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::TempFolder;
using Texts = std::vector<std::string>;

// Names in UTF-8, with every letter of the Serbian Latin alphabet that ASCII lacks.
const std::string kFolder =
    "Liste \xc4\x8d\xc4\x87\xc5\xbe\xc5\xa1\xc4\x91 \xc4\x8c\xc4\x86\xc5\xbd\xc5\xa0\xc4\x90";
// A hex escape runs on for as long as hex digits follow, so the literal is broken before "ek";
// written in one piece, \x8de would be read as a single value too large for a char. The name has
// no extension, because display names are compared with it as well.
const std::string kListName = "Narodna \xc4\x8do\xc4\x8d"
                              "ek"; // cocek, with c caron
// Broken in two places for the same reason: "b" and "e" are hex digits. No break is needed after
// \x90, since "o" is not one.
const std::string kSelection = "Porud\xc5\xbe"
                               "bina \xc4\x90or\xc4\x91"
                               "e.izb"; // Porudzbina Dorde

TEST(SaveOverAnExistingFile, ReplacesItWholeAndLeavesNoTemporaryFile) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // Both directions of length change are covered, down to zero bytes: old bytes left behind a
    // shorter content, or a content cut short, would show in the comparison.
    const Case cases[] = {
        {"a longer file is cut to the new content", std::string(100000, 'x'), "novo\r\n"},
        {"a shorter file grows", "kratko", std::string(200000, 'y') + "\r\n"},
        {"an empty file gets content", "", "\tMarko\r\n"},
        {"content becomes empty", "staro\r\n", ""},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.Write("izbor.izb", c.before);
        // The file is not put back between the rounds: the first replaces c.before, and the
        // second, with the private flag set, saves c.after over the same bytes.
        for (bool privateFile : {false, true}) {
            int error = 0;
            ASSERT_TRUE(WriteFileAtomically(path, c.after, privateFile, error)) << c.what << ": " << error;
            EXPECT_EQ(TempFolder::Read(path), c.after) << c.what;
            // The whole folder is compared, so a temporary file left under whatever name fails the
            // case.
            EXPECT_EQ(test::FolderEntries(dir.Path()), Texts{"izbor.izb"}) << c.what;
        }
    }
}

TEST(SaveOverAnExistingFile, TheSecondOfTwoSavesInARowHoldsTheLastContent) {
    TempFolder dir;
    const std::string path = dir.File("izbor.izb");
    // The first save has no file to replace and creates it; the next two replace what the save
    // before them wrote. Reading after each one shows that none of them takes effect late.
    for (const char* content : {"prvo\r\n", "drugo\r\n", "trece\r\n"}) {
        int error = 0;
        ASSERT_TRUE(WriteFileAtomically(path, content, false, error)) << error;
        EXPECT_EQ(TempFolder::Read(path), content);
    }
    EXPECT_EQ(test::FolderEntries(dir.Path()), Texts{"izbor.izb"});
}

class PathsInSerbianLetters : public testing::Test {
protected:
    PathsInSerbianLetters() {
        // The name is UTF-8, while a std::filesystem::path made from a plain string on Windows
        // takes it in the system's code page; hence NativePath. The folder must exist before the
        // list is written into it.
        std::filesystem::create_directory(NativePath(lists_.File(kFolder)));
        listFile_ = lists_.Write(kFolder + test::kSeparator + kListName + ".lst", test::NarodnaList());
    }

    TempFolder lists_;
    std::string listFile_;
};

TEST_F(PathsInSerbianLetters, AListFolderIsFoundAndItsListsAreRead) {
    const Discovery found = FindListFiles(lists_.File(kFolder));
    EXPECT_FALSE(found.folderUnreadable);
    EXPECT_TRUE(found.unreadable.empty());
    ASSERT_EQ(found.files.DisplayNames(), Texts{kListName});
    // The path must come back byte for byte as it was written, since the two readers below open
    // the file by that same string.
    EXPECT_EQ(found.files[0].path, listFile_);
    EXPECT_EQ(found.files[0].stamp.size, test::NarodnaList().size());

    LineReader reader;
    ASSERT_TRUE(reader.Open(listFile_));
    std::string_view line;
    ASSERT_TRUE(reader.Next(line));
    std::string bytes;
    ASSERT_TRUE(ReadRegularFile(listFile_, bytes));
    EXPECT_EQ(bytes, test::NarodnaList());
    // A line comes without its line end, so it is compared as the beginning of the file's bytes.
    EXPECT_TRUE(bytes.starts_with(line));
}

TEST_F(PathsInSerbianLetters, ASelectionIsSavedAndReadBackUnderItsName) {
    const std::string path = lists_.File(kFolder) + test::kSeparator + kSelection;
    const std::string content = "\tMarko\r\n\tDruga 2\r\n";
    // The first pass creates the selection file and the second replaces it with a longer one, so
    // both ways of saving meet the Serbian name.
    for (const std::string& written : {content, content + "2024-01\tk1\r\n"}) {
        int error = 0;
        ASSERT_TRUE(WriteFileAtomically(path, written, false, error)) << error;
        std::string bytes;
        ASSERT_TRUE(ReadRegularFile(path, bytes));
        EXPECT_EQ(bytes, written) << "line ends are written as the bytes CR LF";
    }
    // The list written by the fixture is still there, and beside it stands just the selection,
    // with no temporary file.
    EXPECT_EQ(test::FolderEntries(lists_.File(kFolder)), (Texts{kListName + ".lst", kSelection}));
}

TEST_F(PathsInSerbianLetters, TheToolTakesThemAsArgumentsAndNamesThemAsTheyAre) {
    test::CliResult r = test::RunCli({"--lists", lists_.File(kFolder), "files"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Each line holds the number, the display name without .lst and the full path, separated by
    // tabs.
    EXPECT_EQ(r.out, "0\t" + kListName + "\t" + listFile_ + "\n");

    const std::string in =
        lists_.Write(kSelection, "\tMarko\r\n\tDruga 2\r\n\tNis\r\n\t018\r\n\tm@x\t2\r\n\t1\r\n");
    // Input and output share a name but lie in different folders, so the input stays untouched and
    // can be compared with the output byte for byte.
    const std::string out = lists_.File(kFolder) + test::kSeparator + kSelection;
    r = test::RunCli({"--lists", lists_.File(kFolder), "resave", in, out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempFolder::Read(out), TempFolder::Read(in));
}

} // namespace
} // namespace zv
