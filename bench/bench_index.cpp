// Measures the index build on a folder of list files (make one with zv-make-lists):
//   bench_index FOLDER [REPETITIONS]
// Each repetition finds the list files and builds the index from scratch on every processor, as
// start-up does; the first one also warms the file cache. Prints the bytes read per second of wall
// time, the processor time (user and system; on a busy machine it says more than the wall time),
// the entry count and the peak memory.

#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

// Peak resident memory of this process so far, in megabytes.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Processor time of this process so far, user and system, in seconds.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Upotreba: bench_index FOLDER [PONAVLJANJA]\n");
        return 1;
    }
    const std::string folder = argv[1];
    const int repetitions = argc == 3 ? std::atoi(argv[2]) : 7;
    if (repetitions < 1) {
        std::fprintf(stderr, "Neispravan broj ponavljanja : %s\n", argv[2]);
        return 1;
    }

    std::vector<double> seconds;
    std::vector<double> processor;
    std::uint64_t bytes = 0;
    std::int32_t entries = 0;
    std::size_t files = 0;
    for (int r = 0; r < repetitions; ++r) {
        double cpuStart = ProcessorSeconds();
        auto start = std::chrono::steady_clock::now();
        zv::Discovery found = zv::FindListFiles(folder);
        zv::CatalogueIndex index;
        zv::BuildIndex(found.files, index, std::max(1u, std::thread::hardware_concurrency()));
        auto stop = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(stop - start).count());
        processor.push_back(ProcessorSeconds() - cpuStart);

        if (found.files.Count() == 0) {
            std::fprintf(stderr, "Nema *.lst fajlova u folderu %s\n", folder.c_str());
            return 1;
        }
        bytes = 0;
        for (const zv::ListFile& file : found.files)
            bytes += file.stamp.size;
        entries = index.Count();
        files = found.files.Count();
        std::printf("ponavljanje %d: %7.1f ms  %7.1f MB/s   procesor %6.1f ms\n", r + 1, seconds.back() * 1e3,
                    static_cast<double>(bytes) / 1e6 / seconds.back(), processor.back() * 1e3);
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(processor.begin(), processor.end());
    double best = seconds.front();
    double median = seconds[seconds.size() / 2];
    std::printf("liste: %zu  bajtova: %llu  stavki indeksa: %d\n", files,
                static_cast<unsigned long long>(bytes), entries);
    std::printf("najbolje: %.1f ms = %.1f MB/s   medijana: %.1f ms = %.1f MB/s\n", best * 1e3,
                static_cast<double>(bytes) / 1e6 / best, median * 1e3,
                static_cast<double>(bytes) / 1e6 / median);
    std::printf("procesor (user + sys): najmanje %.1f ms, medijana %.1f ms\n", processor.front() * 1e3,
                processor[processor.size() / 2] * 1e3);
    std::printf("najveca zauzeta memorija: %.1f MB\n", PeakMegabytes());
    return 0;
}
