// Whether the threads pay: the index build, the song search and the two orderings on one thread
// against the same on as many threads as the program takes (ThreadsToRead, ThreadsToOrder),
// interleaved (one run of each per round, so that a slow stretch of the machine falls on both
// alike), as the window program and zvukomat-cli run them. The orderings run as the commands do one
// after the other: the recency order from the build's order, the name order from the recency order.
//   bench_threads FOLDER [QUERY] [ROUNDS]
// Prints the median wall time of each and the ratio of one thread's median to the threads'.

#include "base/Threads.h"
#include "catalogue/CatalogueIndex.h"
#include "catalogue/IndexOrder.h"
#include "catalogue/ListFiles.h"
#include "catalogue/Search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs the step with one thread and with `threads` in turn and prints both medians. `prepare` runs
// before each, untimed.
void Compare(
    const char* step, int rounds, std::size_t threads, const std::function<void(std::size_t)>& run,
    const std::function<void()>& prepare = [] {}) {
    std::vector<double> one, all;
    prepare();
    run(1); // warms the file cache
    for (int r = 0; r < rounds; ++r) {
        prepare();
        one.push_back(Milliseconds([&] { run(1); }));
        prepare();
        all.push_back(Milliseconds([&] { run(threads); }));
    }
    std::printf("%-28s 1 nit: %7.1f ms   %zu niti: %7.1f ms   odnos %.2fx\n", step, Median(one), threads,
                Median(all), Median(one) / Median(all));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Upotreba: bench_threads FOLDER [UPIT] [PONAVLJANJA]\n");
        return 1;
    }
    const std::string query = argc > 2 ? argv[2] : "ljubav";
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    zv::Discovery found = zv::FindListFiles(argv[1]);
    if (found.files.Count() == 0) {
        std::fprintf(stderr, "Nema *.lst fajlova u folderu %s\n", argv[1]);
        return 1;
    }
    // As the program takes them: at most the processors, one per 8 MiB of lists.
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = zv::ThreadsToRead(found.files.Bytes(), processors);
    Compare("index build", rounds, threads, [&](std::size_t n) {
        zv::CatalogueIndex index;
        zv::BuildIndex(found.files, index, n);
    });
    Compare(("song search \"" + query + "\"").c_str(), rounds, threads, [&](std::size_t n) {
        zv::SongResults songs;
        zv::SearchSongs(found.files, query, songs, nullptr, n);
    });
    zv::CatalogueIndex built;
    zv::BuildIndex(found.files, built, threads);
    zv::CatalogueIndex byRecency = built;
    zv::SortIndexByRecency(byRecency);
    zv::CatalogueIndex index;
    // One thread per 16,384 entries, at most the processors.
    const std::size_t orderThreads = zv::ThreadsToOrder(built.Count(), processors);
    Compare(
        "recency order", rounds, orderThreads, [&](std::size_t n) { zv::SortIndexByRecency(index, n); },
        [&] { index = built; });
    Compare(
        "name order", rounds, orderThreads, [&](std::size_t n) { zv::SortIndexByName(index, n); },
        [&] { index = byRecency; });
    return 0;
}
