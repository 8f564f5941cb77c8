// Song and performer search over a catalogue folder: bench_search FOLDER [QUERY] [ROUNDS]
// Make a catalogue first, e.g. zv-make-lists --seed 7 --songs 1000000 --files 20 FOLDER.

#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"
#include "catalogue/Search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Upotreba: bench_search FOLDER [UPIT] [PONAVLJANJA]\n");
        return 1;
    }
    const std::string query = argc > 2 ? argv[2] : "ljubav";
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    zv::Discovery found = zv::FindListFiles(argv[1]);
    // A reference, so SearchSongs gets the files with the stamps that BuildIndex reads anew.
    zv::ListFiles& files = found.files;
    double bytes = 0;
    for (const zv::ListFile& file : files)
        bytes += static_cast<double>(file.stamp.size);

    zv::CatalogueIndex index;
    // Left out of the timings. Only the performer search is given the index, but building it reads
    // the files, so the first song round usually finds them in the system's file cache.
    zv::BuildIndex(files, index);

    // Far above a real time in seconds, so the first round replaces it. The minimum is kept
    // because other load on the machine lengthens a round.
    double bestSongs = 1e9, bestPerformers = 1e9;
    zv::SongResults songs;
    zv::PerformerResults performers;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        zv::SearchSongs(files, query, songs, nullptr, std::max(1u, std::thread::hardware_concurrency()));
        auto t1 = std::chrono::steady_clock::now();
        zv::SearchPerformers(index, query, performers);
        auto t2 = std::chrono::steady_clock::now();
        bestSongs = std::min(bestSongs, Seconds(t1 - t0));
        bestPerformers = std::min(bestPerformers, Seconds(t2 - t1));
    }
    // For example, 380,000,000 bytes with a best of 0.19 s print as 380.0 MB, 190.0 ms and 2000
    // MB/s.
    std::printf("song search \"%s\": %d hits in %.1f MB, best of %d: %.1f ms, %.0f MB/s\n", query.c_str(),
                songs.Count(), bytes / 1e6, rounds, bestSongs * 1e3, bytes / 1e6 / bestSongs);
    // Index entries outnumber performers where a run has several recency codes, as each code gets
    // its own entry.
    std::printf("performer search \"%s\": %d hits among %d index entries, best of %d: %.2f ms\n",
                query.c_str(), performers.Count(), index.Count(), rounds, bestPerformers * 1e3);
    return 0;
}
