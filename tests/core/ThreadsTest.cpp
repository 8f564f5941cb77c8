#include "base/Threads.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace zv {
namespace {

// Every part runs exactly once, whatever the number of threads, and its results are there when
// RunOnThreads returns.
TEST(RunOnThreads, RunsEveryPartOnceAndItsWorkIsSeenAfter) {
    for (std::size_t threads : {1u, 2u, 5u}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<long> sums(threads, 0);
            RunOnThreads(threads, [&](std::size_t w) {
                long sum = 0;
                for (long k = 0; k < 2000 * static_cast<long>(w + 1); ++k)
                    sum += k;
                sums[w] += sum;
            });
            for (std::size_t w = 0; w < threads; ++w) {
                const long n = 2000 * static_cast<long>(w + 1);
                ASSERT_EQ(sums[w], n * (n - 1) / 2) << threads << " threads, part " << w;
            }
        }
    }
}

// A part that throws, on the calling thread or on another, does not end the program nor leave a
// thread running: the others run to their end, and the exception comes out of RunOnThreads.
TEST(RunOnThreads, AnExceptionOfAnyPartComesOutAfterAllPartsHaveEnded) {
    for (std::size_t thrower : {0u, 1u, 2u}) {
        std::atomic<int> ended{0};
        EXPECT_THROW(RunOnThreads(3,
                                  [&](std::size_t w) {
                                      if (w == thrower)
                                          throw std::runtime_error("part failed");
                                      long sum = 0;
                                      for (long k = 0; k < 200000; ++k)
                                          sum += k % 3;
                                      if (sum > 0)
                                          ++ended;
                                  }),
                     std::runtime_error)
            << "part " << thrower;
        EXPECT_EQ(ended.load(), 2) << "part " << thrower;
    }
}

// Small lists are read on one thread, big ones on one thread per 8 MiB, never on more threads than
// the processors given nor on none.
TEST(ThreadsToRead, OneThreadPerEightMebibytesUpToTheProcessors) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    const struct {
        std::uint64_t bytes;
        std::size_t processors;
        std::size_t threads;
    } cases[] = {
        {0, 15, 1},
        {8 * kMiB - 1, 15, 1},
        {16 * kMiB, 15, 2},
        {70 * kMiB, 15, 8},
        {70 * kMiB, 2, 2},
        {70 * kMiB, 0, 1},
        {std::uint64_t{1} << 40, 15, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThreadsToRead(c.bytes, c.processors), c.threads) << c.bytes << " bytes, " << c.processors;
}

// Each part is taken exactly once, by a worker below the number of threads; more threads than
// parts, and no parts, are fine.
TEST(ForEachPart, TakesEveryPartOnceOnTheThreadsGiven) {
    for (std::size_t threads : {1u, 3u, 8u}) {
        for (std::size_t parts : {0u, 1u, 5u, 40u}) {
            std::vector<std::atomic<int>> taken(parts);
            std::atomic<bool> workerInRange{true};
            ForEachPart(threads, parts, [&](std::size_t part, std::size_t worker) {
                ++taken[part];
                if (worker >= threads)
                    workerInRange = false;
            });
            for (std::size_t part = 0; part < parts; ++part)
                ASSERT_EQ(taken[part].load(), 1) << threads << " threads, part " << part << " of " << parts;
            EXPECT_TRUE(workerInRange) << threads << " threads, " << parts << " parts";
        }
    }
}

// A small index is put in order on one thread, a big one on one thread per 16,384 entries, never
// on more threads than the processors given nor on none.
TEST(ThreadsToOrder, OneThreadPerSixteenThousandEntriesUpToTheProcessors) {
    const struct {
        std::int64_t entries;
        std::size_t processors;
        std::size_t threads;
    } cases[] = {
        {0, 15, 1},
        {16383, 15, 1},
        {32768, 15, 2},
        {185206, 15, 11},
        {185206, 4, 4},
        {185206, 0, 1},
        {std::int64_t{1} << 30, 15, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThreadsToOrder(c.entries, c.processors), c.threads)
            << c.entries << " entries, " << c.processors;
}

} // namespace
} // namespace zv
