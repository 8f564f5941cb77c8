// What a save does with what stands at its path: a symbolic link is followed and the file it
// names is replaced in its own folder, anything that is no regular file is left alone, the
// private file ends up 0600, and a crash in the middle of a save leaves no temporary file for
// good.

#include "base/AtomicFile.h"

#include "tests/core/PosixOnly.h"
#include "tests/core/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace zv {
namespace {

#ifdef _WIN32
// Each test of the POSIX half has a stub here with the same suite and test name, so the Windows
// run lists the same seven tests. A test added below needs its stub as well.
TEST(SaveThroughALink, TheFileTheLinkNamesIsReplacedAndTheLinkStays) {
    ZV_SKIP_ON_WINDOWS("symbolic links are a POSIX matter here");
}
TEST(SaveThroughALink, ALoopOfLinksIsRefused) {
    ZV_SKIP_ON_WINDOWS("symbolic links are a POSIX matter here");
}
TEST(SaveOverNoRegularFile, IsRefusedAndWritesNothing) {
    ZV_SKIP_ON_WINDOWS("FIFOs, sockets and device nodes are POSIX files");
}
TEST(PrivateFile, IsReadableByItsOwnerOnlyAfterTheSaveWhateverItWasBefore) {
    ZV_SKIP_ON_WINDOWS("permission bits are POSIX ones");
}
TEST(CrashDuringASave, LeavesNoTemporaryFileBehind) {
    ZV_SKIP_ON_WINDOWS("the crash is made with a POSIX file size limit and fork");
}
TEST(CrashDuringASave, ANamedTemporaryFileGoesAtTheTargetsNextSave) {
    ZV_SKIP_ON_WINDOWS("the crash is made with a POSIX file size limit and fork");
}
TEST(CrashDuringASave, OnlyTheTargetsOwnLeftoversThatNoSaveHoldsAreRemoved) {
    ZV_SKIP_ON_WINDOWS("the crash is made with a POSIX file size limit and fork");
}
#else
using test::FolderEntries;
using test::TempFolder;
using Texts = std::vector<std::string>;

// Follows links, so for a link this is the mode of the file it names. The mask keeps the
// permission, set-id and sticky bits and drops the file type. When stat fails, the check reports
// the path and the zeroed struct gives 0.
mode_t ModeAt(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Uses lstat because stat would look through the link and report on its target. A path that
// doesn't exist gives false.
bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(SaveThroughALink, TheFileTheLinkNamesIsReplacedAndTheLinkStays) {
    struct Case {
        const char* what;
        std::string link;   // what the link izbor.izb in the folder "ovde" holds
        std::string target; // the file that takes the content, from the top folder
        bool targetExists;
    } cases[] = {
        {"absolute link", "", "tamo/pravi.izb", true}, // the absolute path is filled in below
        {"relative link", "../tamo/pravi.izb", "tamo/pravi.izb", true},
        {"link to a link", "veza2.izb", "tamo/pravi.izb", true},
        {"link to no file yet", "../tamo/novi.izb", "tamo/novi.izb", false},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, since the listing at the end must hold the target and
        // nothing from the case before.
        SCOPED_TRACE(c.what);
        TempFolder dir;
        std::filesystem::create_directory(dir.File("ovde"));
        std::filesystem::create_directory(dir.File("tamo"));
        if (c.targetExists) {
            // The mode set next, 0640, is neither the 0644 a new file gets under the common umask
            // 022 nor the 0600 of a private save, so the check after the save can tell a kept mode
            // from a newly given one.
            dir.Write(c.target, "staro");
            ::chmod(dir.File(c.target).c_str(), 0640);
        }
        // An empty link text stands for the absolute path, which is known only once the temporary
        // folder exists.
        std::string link = c.link.empty() ? dir.File(c.target) : c.link;
        if (c.link == "veza2.izb") {
            // Link texts resolve from the folder that holds the link, here "ovde". The chain is
            // izbor.izb to veza2.izb to ../tamo/pravi.izb, so the save has to follow two links and
            // resolve the second from "ovde" too.
            ASSERT_EQ(::symlink("../tamo/pravi.izb", dir.File("ovde/veza2.izb").c_str()), 0);
        }
        ASSERT_EQ(::symlink(link.c_str(), dir.File("ovde/izbor.izb").c_str()), 0);

        int error = 0;
        ASSERT_TRUE(WriteFileAtomically(dir.File("ovde/izbor.izb"), "novo", false, error)) << error;
        EXPECT_TRUE(IsLink(dir.File("ovde/izbor.izb")));
        EXPECT_EQ(TempFolder::Read(dir.File(c.target)), "novo");
        if (c.targetExists) {
            EXPECT_EQ(ModeAt(dir.File(c.target)), 0640u) << "the file keeps its permissions";
        }
        // Lists the target's folder, not the link's: a temporary file made beside the target and
        // left there would show up as a second entry.
        EXPECT_EQ(FolderEntries(dir.File("tamo")),
                  (Texts{std::filesystem::path(c.target).filename().string()}))
            << "no temporary file left";
    }
}

// a.izb names b.izb and b.izb names a.izb, so following them reaches no file. The save must come
// back with ELOOP and leave both links in place.
TEST(SaveThroughALink, ALoopOfLinksIsRefused) {
    TempFolder dir;
    ASSERT_EQ(::symlink("b.izb", dir.File("a.izb").c_str()), 0);
    ASSERT_EQ(::symlink("a.izb", dir.File("b.izb").c_str()), 0);
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(dir.File("a.izb"), "x", false, error));
    EXPECT_EQ(error, ELOOP);
    EXPECT_EQ(FolderEntries(dir.Path()), (Texts{"a.izb", "b.izb"}));
}

// Makes something that is no regular file at the path; false when this system does not let us.
using Maker = bool (*)(const std::string& path);

bool MakeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0;
}
bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}
bool MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array and the terminating NUL has to fit as well, hence >= and the
    // size() + 1 in the copy. A longer temporary path counts as "cannot be made here".
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind is what creates the entry in the folder. Closing the descriptor afterwards doesn't
    // remove it, so the socket file stays for the test.
    bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}
bool MakeDevice(const std::string& path) {
    // A device node of its own (the null device's numbers): the system's /dev/null is never put
    // at stake. Only root may make one, and not in every container.
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

TEST(SaveOverNoRegularFile, IsRefusedAndWritesNothing) {
    struct Case {
        const char* what;
        Maker make;
        mode_t type;
    } cases[] = {
        {"folder", MakeFolder, S_IFDIR},
        {"FIFO", MakeFifo, S_IFIFO},
        {"socket", MakeSocket, S_IFSOCK},
        {"device", MakeDevice, S_IFCHR},
    };
    for (const Case& c : cases) {
        for (bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (throughLink ? " behind a link" : ""));
            TempFolder dir;
            std::string thing = dir.File("stvar");
            // Not being able to make the thing, as with a device node without root, passes over
            // this combination instead of failing the test.
            if (!c.make(thing)) {
                std::printf("no %s can be made here; that case is passed over\n", c.what);
                continue;
            }
            std::string path = thing;
            if (throughLink) {
                path = dir.File("veza.izb");
                ASSERT_EQ(::symlink("stvar", path.c_str()), 0);
            }
            // Taken after the thing and its link are made, so a difference later can only come
            // from the save attempts.
            Texts before = FolderEntries(dir.Path());
            for (bool privateFile : {false, true}) {
                int error = 0;
                EXPECT_FALSE(WriteFileAtomically(path, "x", privateFile, error));
                EXPECT_EQ(error, kNotARegularFile);
                EXPECT_EQ(SaveFailureReason(error), " (nije obican fajl)");
            }
            struct stat st {};
            // Looks at the thing itself even when the save went through the link, so its type can
            // be compared. A save that had replaced it would leave a regular file here.
            ASSERT_EQ(::lstat(thing.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.type) << "left as it was";
            EXPECT_EQ(FolderEntries(dir.Path()), before) << "nothing written beside it";
            if (throughLink) {
                EXPECT_TRUE(IsLink(path));
            }
        }
    }
}

TEST(PrivateFile, IsReadableByItsOwnerOnlyAfterTheSaveWhateverItWasBefore) {
    // With 0400 the owner may not open the file for writing, yet the save must succeed: replacing
    // a file needs write permission on its folder, not on the file.
    for (mode_t before : {0644u, 0666u, 0600u, 0400u}) {
        for (bool throughLink : {false, true}) {
            // The mode appears in decimal in the trace: 0644 is 6 * 64 + 4 * 8 + 4 = 420, and 0600
            // is 384.
            SCOPED_TRACE(std::to_string(before) + (throughLink ? " behind a link" : ""));
            TempFolder dir;
            std::string file = dir.Write("podaci.kfg", "staro");
            ASSERT_EQ(::chmod(file.c_str(), before), 0);
            std::string path = file;
            if (throughLink) {
                path = dir.File("veza.kfg");
                ASSERT_EQ(::symlink(file.c_str(), path.c_str()), 0);
            }
            int error = 0;
            ASSERT_TRUE(WriteFileAtomically(path, "novo", true, error)) << error;
            EXPECT_EQ(TempFolder::Read(file), "novo");
            struct stat st {};
            ASSERT_EQ(::lstat(file.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0600u);
            // Checks both ways: a link given as the path is still a link, and a plain file has not
            // become one.
            EXPECT_EQ(IsLink(path), throughLink);
        }
    }
}

// Starts a save of 1 MB in a child process that the system kills once 4 KB are written: a
// crash in the middle of the write.
void CrashDuringASave(const std::string& path, TemporaryFile temporary) {
    // Runs only in the child process of EXPECT_EXIT, so the lowered limits and the signal setting
    // never reach the test process.
    auto save = [&] {
        // The default action of SIGXFSZ also dumps core; a zero limit keeps a core file from being
        // written.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Reads the current limits first so that only the soft one changes and the hard one is
        // passed back as it was.
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &size);
        // If the signal were ignored, a write past the limit would fail with EFBIG and the save
        // could clean up after itself. The default action kills the process with no chance to do
        // so.
        std::signal(SIGXFSZ, SIG_DFL);
        int error = 0;
        WriteFileAtomically(path, std::string(1 << 20, 'x'), true, error, temporary);
        // Reached only if the limit did not strike. The normal exit then fails the expectation of
        // a death by SIGXFSZ, and _Exit skips the exit handlers inherited from the test process.
        std::_Exit(0);
    };
    EXPECT_EXIT(save(), testing::KilledBySignal(SIGXFSZ), "");
}

// A file without a name is freed by the system when the last descriptor on it closes, which the
// death of the process brings about. The old content must still stand at the path.
TEST(CrashDuringASave, LeavesNoTemporaryFileBehind) {
    TempFolder dir;
    std::string path = dir.Write("izbor.izb", "staro");
    CrashDuringASave(path, TemporaryFile::kUnnamedWhereOffered);
    EXPECT_EQ(TempFolder::Read(path), "staro");
    EXPECT_EQ(FolderEntries(dir.Path()), (Texts{"izbor.izb"})) << "the unfinished file had no name";
}

TEST(CrashDuringASave, ANamedTemporaryFileGoesAtTheTargetsNextSave) {
    TempFolder dir;
    std::string path = dir.Write("izbor.izb", "staro");
    CrashDuringASave(path, TemporaryFile::kNamed);
    EXPECT_EQ(TempFolder::Read(path), "staro");
    Texts left = FolderEntries(dir.Path());
    // Must hold before left[0] is read. The temporary file comes first because the listing is
    // sorted and '.' orders before 'i'.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].starts_with(".izbor.izb.zvukomat-")) << left[0];
    EXPECT_EQ(ModeAt(dir.File(left[0])), 0600u) << "what it holds was for its owner only";

    int error = 0;
    // This save is not private, unlike the one that crashed: clearing the leftover depends on the
    // target's name, not on the kind of save.
    ASSERT_TRUE(WriteFileAtomically(path, "novo", false, error, TemporaryFile::kNamed)) << error;
    EXPECT_EQ(TempFolder::Read(path), "novo");
    EXPECT_EQ(FolderEntries(dir.Path()), (Texts{"izbor.izb"}));
}

TEST(CrashDuringASave, OnlyTheTargetsOwnLeftoversThatNoSaveHoldsAreRemoved) {
    TempFolder dir;
    std::string path = dir.Write("izbor.izb", "staro");
    const Texts kept = {
        ".drugi.izb.zvukomat-AbC123",  // another target's
        ".izbor.izb.zvukomat-AbC1234", // not a name a save gives
        ".izbor.izb.zvukomat-Drzi12",  // held by a save still writing it (below)
        ".zvukomat-AbC123",            // tied to no target
        "izbor.izb",
        "izbor.izb.zvukomat-AbC123",
    };
    for (const std::string& name : kept) {
        // The target already holds "staro"; every other name gets a file, so that its survival can
        // be checked.
        if (name != "izbor.izb")
            dir.Write(name, "x");
    }
    // The one entry that must go: the target's own prefix, six characters at the end like the
    // names a save gives, and no lock on it.
    dir.Write(".izbor.izb.zvukomat-Stari1", "ostatak");
    // Its name fits the pattern too, but it is a folder. It is empty, so a plain remove call would
    // succeed on it; it has to be left because of its type.
    std::filesystem::create_directory(dir.File(".izbor.izb.zvukomat-Folder"));
    int held = ::open(dir.File(".izbor.izb.zvukomat-Drzi12").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, so the save's own open of this file meets the
    // lock even within one process. The descriptor stays open through both rounds below.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // The first round already removes the old leftover; the second shows that a save with a named
    // temporary file spares the same entries and leaves none of its own.
    for (TemporaryFile temporary : {TemporaryFile::kUnnamedWhereOffered, TemporaryFile::kNamed}) {
        int error = 0;
        ASSERT_TRUE(WriteFileAtomically(path, "novo", false, error, temporary)) << error;
        Texts expected = kept;
        expected.insert(expected.begin() + 3, ".izbor.izb.zvukomat-Folder");
        // The listing is compared in sorted order, so the expected names are sorted after the
        // folder is put in.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FolderEntries(dir.Path()), expected);
        EXPECT_EQ(TempFolder::Read(path), "novo");
    }
    ::close(held);
}

#endif

} // namespace
} // namespace zv
