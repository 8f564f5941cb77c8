#include "base/Platform.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zv {
namespace {

// Making memory ready for writing must leave whatever it holds as it is, including the bytes of
// partial pages at either end, which it must not take.
TEST(PrepareForWriting, LeavesTheBytesAsTheyAre) {
    std::vector<unsigned char> bytes(std::size_t{3} << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    const std::vector<unsigned char> before = bytes;
    PrepareForWriting(bytes.data() + 3, bytes.size() - 10);
    PrepareForWriting(bytes.data(), bytes.size());
    PrepareForWriting(bytes.data() + 5, 0);
    EXPECT_EQ(bytes, before);
}

#ifdef __linux__
// Which of the pages of [at, at + pages * page size) the system has given memory.
std::vector<bool> Resident(unsigned char* at, std::size_t pages) {
    std::vector<unsigned char> flags(pages);
    const long page = ::sysconf(_SC_PAGESIZE);
    EXPECT_EQ(::mincore(at, pages * static_cast<std::size_t>(page), flags.data()), 0);
    std::vector<bool> resident;
    for (unsigned char f : flags)
        resident.push_back((f & 1) != 0);
    return resident;
}

TEST(PrepareForWriting, GivesTheWholePagesInsideTheRangeAtOnce) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = 16;
    void* mapped = ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* at = static_cast<unsigned char*>(mapped);
    ASSERT_EQ(Resident(at, pages), std::vector<bool>(pages, false));

    // Less than a whole page: nothing to do.
    EXPECT_FALSE(PrepareForWriting(at + 1, page));
    ASSERT_EQ(Resident(at, pages), std::vector<bool>(pages, false));

    // From inside page 2 to inside page 9: pages 3 to 8.
    if (!PrepareForWriting(at + 2 * page + 100, 7 * page)) {
        ::munmap(mapped, pages * page);
        GTEST_SKIP() << "this system cannot make memory ready ahead of writing";
    }
    std::vector<bool> expected(pages, false);
    for (std::size_t p = 3; p <= 8; ++p)
        expected[p] = true;
    EXPECT_EQ(Resident(at, pages), expected);
    for (std::size_t i = 0; i < pages * page; ++i)
        ASSERT_EQ(at[i], 0) << i;
    ::munmap(mapped, pages * page);
}
#endif

} // namespace
} // namespace zv
