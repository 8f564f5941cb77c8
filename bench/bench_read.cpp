// What reading alone costs: reads the given files in pieces of 128 KiB as the index build does (and
// as `wc -l` reads), and counts their line ends without looking at any line. Timed beside `wc -l` and
// `zvukomat-cli index` with bench_interleave:
//   bench_interleave 40 wc -l DIR/*.lst ";;" bench_read DIR/*.lst ";;" zvukomat-cli --lists DIR index

#include "base/LineReader.h"
#include "base/Threads.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Line ends in one file; -1 when it cannot be read.
long CountLineEnds(const char* path, std::vector<char>& buffer) {
    const int file = open(path, O_RDONLY);
    if (file < 0)
        return -1;
    long ends = 0;
    ssize_t got;
    while ((got = read(file, buffer.data(), buffer.size())) > 0) {
        const auto n = static_cast<std::size_t>(got);
        ends += std::count(buffer.data(), buffer.data() + n, '\n');
    }
    close(file);
    return got < 0 ? -1 : ends;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Upotreba: bench_read FAJL...\n");
        return 1;
    }
    std::atomic<int> next{1};
    std::atomic<long> total{0};
    std::atomic<bool> failed{false};
    auto work = [&](std::size_t) {
        std::vector<char> buffer(zv::LineReader::kCacheSizedBuffer);
        for (int f = next++; f < argc; f = next++) {
            const long ends = CountLineEnds(argv[f], buffer);
            if (ends < 0)
                failed = true;
            else
                total += ends;
        }
    };
    zv::RunOnThreads(std::max(1u, std::thread::hardware_concurrency()), work); // as zvukomat-cli does
    if (failed) {
        std::fprintf(stderr, "Neki fajlovi ne mogu da se procitaju\n");
        return 1;
    }
    std::printf("%ld\n", total.load());
    return 0;
}
