#pragma once
// Work shared out over a number of threads that the caller chooses: the window program passes what
// the machine has, the tests force one thread and several.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zv {

// How many threads pay for reading that many bytes of files, at most `processors` and at least one:
// one for every 8 MiB. A thread takes about a millisecond to start and get going beside the others,
// which a few MiB of list files do not repay; on the million-song catalogue (70 MB) eight threads
// did better than fifteen (bench/README.md).
inline std::size_t ThreadsToRead(std::uint64_t bytes, std::size_t processors) {
    constexpr std::uint64_t kBytesPerThread = std::uint64_t{8} << 20;
    const std::uint64_t paying = bytes / kBytesPerThread;
    return static_cast<std::size_t>(
        std::clamp<std::uint64_t>(paying, 1, std::max<std::size_t>(processors, 1)));
}

// How many threads pay for putting an index of that many entries in order, at most `processors`
// and at least one: one for every 16,384 entries.
inline std::size_t ThreadsToOrder(std::int64_t entries, std::size_t processors) {
    constexpr std::int64_t kEntriesPerThread = 16384;
    const std::int64_t paying = entries / kEntriesPerThread;
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(paying, 1, static_cast<std::int64_t>(std::max<std::size_t>(processors, 1))));
}

// Calls work(w) for w = 0 .. threads - 1 at once, work(0) on the calling thread and each other on a
// thread of its own, and returns when all calls have ended. Where the system starts no further
// thread, work(0) goes on alone: the work must be written so that any part of it can take up what
// the others leave (such as taking the next file until none is left). An exception thrown by any
// call is thrown again here once every call has ended (the first one caught, if several throw).
template <class Work> void RunOnThreads(std::size_t threads, Work&& work) {
    std::exception_ptr failure;
    std::mutex failureLock;
    auto guarded = [&](std::size_t w) {
        try {
            work(w);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> running;
    // Room for all before the first starts: a thread left running when the vector cannot grow would
    // end the program.
    running.reserve(threads > 0 ? threads - 1 : 0);
    for (std::size_t w = 1; w < threads; ++w) {
        try {
            running.emplace_back(guarded, w);
        } catch (const std::system_error&) {
            break; // no more threads: those running and this one do the work
        }
    }
    guarded(0);
    for (std::thread& thread : running)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

// Calls work(part, worker) for part = 0 .. parts - 1 on up to `threads` threads, each thread taking
// the next part that none has taken; `worker` (below `threads`) tells the threads apart, for memory
// of their own. Exceptions as in RunOnThreads.
template <class Work> void ForEachPart(std::size_t threads, std::size_t parts, Work&& work) {
    std::atomic<std::size_t> next{0};
    RunOnThreads(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(parts, 1)),
                 [&](std::size_t worker) {
                     for (std::size_t part = next++; part < parts; part = next++)
                         work(part, worker);
                 });
}

} // namespace zv
