#include "catalogue/MappedFile.h"

#include "tests/core/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zv {
namespace {

using test::TempFolder;

std::string Bytes(std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes += static_cast<char>('a' + i % 26);
    return bytes;
}

TEST(MappedFile, HoldsTheFilesBytesUntilItIsUnmapped) {
    TempFolder dir;
    const std::string bytes = Bytes(3 * 4096 + 17);
    const std::string path = dir.Write("a.lst", bytes);
    MappedFile file;
    ASSERT_TRUE(file.Map(path));
    EXPECT_EQ(file.Bytes(), bytes);
    file.Release(4096 + 5); // pages given back are read again from the file, should anyone look
    EXPECT_EQ(file.Bytes(), bytes);
    EXPECT_FALSE(file.Damaged());
    file.Unmap();
    EXPECT_TRUE(file.Bytes().empty());
}

// Where a file is not mapped, the caller reads it: an empty file, one that is missing, a folder,
// and a second file on a thread that has one mapped already (another thread may map its own).
TEST(MappedFile, IsNotMappedWhereItCannotBe) {
    TempFolder dir;
    MappedFile file;
    EXPECT_FALSE(file.Map(dir.Write("empty.lst", "")));
    EXPECT_FALSE(file.Map(dir.File("missing.lst")));
    EXPECT_FALSE(file.Map(dir.Path()));

    const std::string path = dir.Write("a.lst", Bytes(100));
    ASSERT_TRUE(file.Map(path));
    MappedFile second;
    EXPECT_FALSE(second.Map(path));
    std::thread other([&] {
        MappedFile own;
        EXPECT_TRUE(own.Map(path));
        EXPECT_EQ(own.Bytes(), file.Bytes());
    });
    other.join();
    file.Unmap();
    EXPECT_TRUE(second.Map(path));
}

// The bytes of a file that shrinks after it was mapped read as zeros instead of ending the program,
// and the file counts as damaged; the bytes before its new end stay as they were.
TEST(MappedFile, AFileThatShrinksReadsAsZerosAndCountsAsDamaged) {
    TempFolder dir;
    const std::string bytes = Bytes(5 * 4096);
    const std::string path = dir.Write("a.lst", bytes);
    MappedFile file;
    ASSERT_TRUE(file.Map(path));
    ASSERT_EQ(truncate(path.c_str(), 4096 + 10), 0);
    const std::string_view seen = file.Bytes();
    ASSERT_EQ(seen.size(), bytes.size());
    EXPECT_EQ(seen.substr(0, 4096 + 10), std::string_view(bytes).substr(0, 4096 + 10));
    EXPECT_EQ(seen.substr(2 * 4096), std::string(3 * 4096, '\0'));
    EXPECT_TRUE(file.Damaged());

    MappedFile again; // a new mapping of the shrunk file is whole
    file.Unmap();
    ASSERT_TRUE(again.Map(path));
    EXPECT_EQ(again.Bytes(), std::string_view(bytes).substr(0, 4096 + 10));
    EXPECT_FALSE(again.Damaged());
}

// A bus error that has nothing to do with a mapped list file still ends the program as before
// (killed by the signal, or, where a sanitizer had its handler in place, by the sanitizer's report
// and abort): the handler passes it on instead of returning.
TEST(MappedFileDeathTest, OtherBusErrorsStillEndTheProgram) {
    TempFolder dir;
    MappedFile file;
    ASSERT_TRUE(file.Map(dir.Write("a.lst", Bytes(100)))); // the handler is in place
    auto ended = [](int status) {
        return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
    };
    EXPECT_EXIT(raise(SIGBUS), ended, "");
}

} // namespace
} // namespace zv
