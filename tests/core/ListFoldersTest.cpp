// Where the list files are looked for when no folder is named, and what the user is told when
// none of those folders holds any.

#include "catalogue/ListFolders.h"

#include "document/CPesnarikDoc.h"
#include "tests/core/FakeWindow.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::FakeWindow;
using test::SongLine;
using test::TempFolder;

using Folders = std::vector<std::string>;

// The search for the list folder is followed through its three steps: the candidates are worked
// out from the executable's folder and the environment, the first one holding a readable list is
// taken, and the document loads from it or tells the user where it looked. The first step is
// checked on paths that need not exist, the other two on real folders below a temporary one. Order
// matters throughout, because an earlier folder wins over a later one.
struct CandidatesCase {
    const char* what;
    std::string executableFolder;
    // In each case the three strings are HOME, XDG_DATA_HOME and XDG_DATA_DIRS, in that order.
    DataFolderEnvironment environment;
    Folders expected;
};

// The executable's folder is expected first and with nothing appended to it; the user's data
// folder and then the system's follow, each with /zvukomat/liste below it.
TEST(ListFolderCandidates, FollowTheExecutableAndTheDataFolders) {
    ZV_SKIP_ON_WINDOWS(
        "the XDG data folders are a matter of Linux desktops; Windows looks beside the program only");
    // XDG_DATA_DIRS is split at its colons: "::share:/usr/share:" gives five parts, of which three
    // are empty and one is relative, so just /usr/share/zvukomat/liste comes out of it. A relative
    // XDG_DATA_HOME is replaced by the default below HOME, while relative system folders are
    // dropped without a replacement.
    const CandidatesCase cases[] = {
        {"nothing set: the defaults below HOME and /usr",
         "/usr/bin",
         {"/home/ana", "", ""},
         {"/usr/bin", "/home/ana/.local/share/zvukomat/liste", "/usr/local/share/zvukomat/liste",
          "/usr/share/zvukomat/liste"}},
        {"XDG_DATA_HOME and XDG_DATA_DIRS set, trailing slashes dropped",
         "/opt/zv/",
         {"/home/ana", "/data/ana/", "/srv/share/:/usr/share"},
         {"/opt/zv", "/data/ana/zvukomat/liste", "/srv/share/zvukomat/liste", "/usr/share/zvukomat/liste"}},
        {"relative and empty data folders are passed over",
         "/usr/bin",
         {"/home/ana", "relative", "::share:/usr/share:"},
         {"/usr/bin", "/home/ana/.local/share/zvukomat/liste", "/usr/share/zvukomat/liste"}},
        {"no HOME and no XDG_DATA_HOME: no user folder",
         "/usr/bin",
         {"", "", "/usr/share"},
         {"/usr/bin", "/usr/share/zvukomat/liste"}},
        {"a folder named twice is tried once, where it comes first",
         "/usr/share/zvukomat/liste",
         {"/home/ana", "/usr/share", "/usr/share/:/usr/share"},
         {"/usr/share/zvukomat/liste"}},
        {"folders in Serbian letters are kept as their bytes",
         "/home/\xC4\x91or\xC4\x91"
         "e/zv",
         {"/home/\xC4\x91or\xC4\x91"
          "e",
          "", "/usr/share"},
         {"/home/\xC4\x91or\xC4\x91"
          "e/zv",
          "/home/\xC4\x91or\xC4\x91"
          "e/.local/share/zvukomat/liste",
          "/usr/share/zvukomat/liste"}},
    };
    for (const CandidatesCase& c : cases)
        EXPECT_EQ(ListFolderCandidates(c.executableFolder, c.environment), c.expected) << c.what;
}

// Three candidate folders below a temporary folder; the test decides what each holds.
class ListFolderSearchTest : public testing::Test {
protected:
    // Missing parents are made too, and a folder that exists already is no error. A path taken
    // from root_.File alone, such as "nema", stays missing on disk.
    std::string Folder(const std::string& name) {
        std::filesystem::create_directories(root_.File(name));
        return root_.File(name);
    }
    // Two header lines come before the single song, whose performer "Ana" is what the document
    // test looks for. Binary mode keeps each CR LF as it is; text mode on Windows would add a
    // second CR. The temporary stream closes at the end of the statement, so the list is complete
    // when a search starts.
    void WriteList(const std::string& folder, const std::string& name) {
        std::ofstream(folder + "/" + name, std::ios::binary)
            << "h\r\nh\r\n"
            << SongLine("x", "03:00", "1048576", "Ana", "Prva", "k1") << "\r\n";
    }

    TempFolder root_;
};

TEST_F(ListFolderSearchTest, TheFirstFolderWithAReadableListIsTaken) {
    const std::string program = Folder("bin");
    const std::string user = Folder("user/zvukomat/liste");
    const std::string system = Folder("system/zvukomat/liste");
    // The program's folder holds only a .lst entry that is no file: named, and passed over.
    std::filesystem::create_directories(NativePath(program + "/Stara.lst"));
    // Two folders hold a readable list, so the result depends on their order and not just on which
    // one has lists.
    WriteList(user, "Narodna.lst");
    WriteList(system, "Sistem.lst");
    const std::string missing = root_.File("nema/zvukomat/liste");

    ListFolderSearch search = FindListFolder({missing, program, user, system});
    EXPECT_EQ(search.folder, user);
    EXPECT_EQ(search.found.files.DisplayNames(), Folders{"Narodna"});
    // What could not be read in a folder passed over is still reported, although the lists come
    // from a later folder.
    EXPECT_EQ(search.found.unreadable, Folders{program + test::kSeparator + "Stara.lst"});
    EXPECT_TRUE(search.unreadableFolders.empty()); // a missing folder is no unreadable one

    // The program's own lists come first, as a vendor's unpacked bundle has them.
    WriteList(program, "Bundle.lst");
    // One readable list is enough for the program's folder to win now, even with the unreadable
    // Stara.lst still in it.
    EXPECT_EQ(FindListFolder({program, user, system}).folder, program);
}

TEST_F(ListFolderSearchTest, NoFolderWithListsLeavesTheFolderEmptyAndNamesWhatCannotBeRead) {
    const std::string empty = Folder("empty");
    // A plain file in the place of a folder exists but cannot be listed. Of the three candidates
    // it is the one reported as unreadable; the empty folder and the missing one are passed over
    // silently.
    const std::string notAFolder = root_.Write("file", "x");
    ListFolderSearch search = FindListFolder({empty, notAFolder, root_.File("nema")});
    EXPECT_EQ(search.folder, "");
    EXPECT_EQ(search.found.files.Count(), 0u);
    EXPECT_EQ(search.unreadableFolders, Folders{notAFolder});
}

TEST_F(ListFolderSearchTest, TheDocumentLoadsFromTheFolderFoundOrNamesTheFoldersTried) {
    const std::string program = Folder("bin");
    const std::string user = Folder("user");
    const std::string missing = root_.File("nema");
    {
        // The block ends this document and its window before the second pair is made, so the
        // second load starts with no messages and no rows from the first.
        CPesnarikDoc doc(program, std::string());
        FakeWindow window;
        window.AttachTo(doc);
        // The folders have to be set before LoadCatalogue, which searches them, and the window
        // attached before it too, so that the message has somewhere to go.
        doc.SetListFolders({program, missing, user});
        // Finding no list is not a failed load: the call still returns true, and the user gets a
        // message and an empty performer list.
        ASSERT_TRUE(doc.LoadCatalogue());
        EXPECT_EQ(window.messages.shown, Folders{"Nema *.lst fajlova u folderu u kome je smesten program !\n"
                                                 "Liste su trazene u ovim folderima :\n" +
                                                 program + "\n" + missing + "\n" + user});
        EXPECT_EQ(doc.PerformerRowCount(), 0);
    }
    WriteList(user, "Narodna.lst");
    CPesnarikDoc doc(program, std::string());
    FakeWindow window;
    window.AttachTo(doc);
    doc.SetListFolders({program, missing, user});
    ASSERT_TRUE(doc.LoadCatalogue());
    EXPECT_TRUE(window.messages.shown.empty());
    EXPECT_EQ(window.chooser.names, Folders{"Narodna"});
    // After the load ProgramFolder is the folder in which the lists were found, no longer the one
    // given to the constructor.
    EXPECT_EQ(doc.ProgramFolder(), user);
    ASSERT_EQ(doc.PerformerRowCount(), 1);
    EXPECT_EQ(doc.PerformerRowText(0), "Ana");
}

} // namespace
} // namespace zv
