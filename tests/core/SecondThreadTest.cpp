#include "catalogue/SecondThread.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace zv {
namespace {

// Every piece runs both halves exactly once, whether the second thread takes the second half up or
// the calling thread does it itself; pieces follow each other quickly, and after pauses long
// enough for the second thread to fall asleep.
TEST(SecondThread, RunsEachHalfOfEveryPieceExactlyOnce) {
    SecondThread& second = SecondThread::Shared();
    for (int pause : {0, 0, 30, 0, 30}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        std::vector<int> firsts(2000, 0);
        std::vector<int> seconds(2000, 0);
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            // Halves of different lengths, so that either may end first.
            second.Run(
                [&] {
                    for (std::size_t k = 0; k < i % 7 * 50; ++k)
                        firsts[i] += k == 0 ? 1 : 0;
                    if (i % 7 == 0)
                        ++firsts[i];
                },
                [&] {
                    for (std::size_t k = 0; k < i % 5 * 50; ++k)
                        seconds[i] += k == 0 ? 1 : 0;
                    if (i % 5 == 0)
                        ++seconds[i];
                });
        }
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            ASSERT_EQ(firsts[i], 1) << "piece " << i << " after a pause of " << pause << " ms";
            ASSERT_EQ(seconds[i], 1) << "piece " << i << " after a pause of " << pause << " ms";
        }
    }
}

// The halves' results are there when Run returns, also where the second thread did the work.
TEST(SecondThread, TheSecondHalfsWorkIsSeenAfterRun) {
    SecondThread& second = SecondThread::Shared();
    std::vector<long> sums(2);
    for (int round = 0; round < 200; ++round) {
        second.Run(
            [&] {
                long sum = 0;
                for (long k = 0; k < 20000; ++k)
                    sum += k;
                sums[0] = sum;
            },
            [&] {
                long sum = 0;
                for (long k = 0; k < 20000; ++k)
                    sum += 2 * k;
                sums[1] = sum;
            });
        ASSERT_EQ(sums[0], 199990000L) << "round " << round;
        ASSERT_EQ(sums[1], 399980000L) << "round " << round;
        sums = {0, 0};
    }
}

} // namespace
} // namespace zv
