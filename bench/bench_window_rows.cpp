// bench_window_rows: reading the song pane's rows from their lines after a song search, with the
// piece of the file that SongLineReader keeps for neighbouring rows against the plain way (each
// row's line read on its own: its file looked at, opened, read and closed). Both in turn, one
// run of each per round, so that the machine's slow and fast stretches fall on both alike.
//   build/bench/bench_window_rows FOLDER [QUERY] [ROUNDS]
// Every hit's row, as `zvukomat-cli find-songs` prints them, and a screenful of 40 rows from the
// middle of the hits, as the pane paints them.

#include "catalogue/ListFiles.h"
#include "catalogue/Search.h"
#include "catalogue/SongList.h"
#include "catalogue/SongRecord.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The plain way: the row's line read on its own.
bool PlainRow(const zv::ListFiles& files, const zv::SongList& rows, std::int32_t r, zv::SongRow& row) {
    const auto f = static_cast<std::size_t>(rows.fileNumber[static_cast<std::size_t>(r)]);
    zv::ListFiles::Stamp now;
    if (!zv::ReadStamp(files[f].path, now) || !(now == rows.fileStamp[f]))
        return false;
    const int fd = open(files[f].path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string line(512, '\0');
    const auto offset = static_cast<off_t>(rows.offset[static_cast<std::size_t>(r)]);
    ssize_t got = 0;
    for (;;) {
        got = pread(fd, line.data(), line.size(), offset);
        if (got < 0 || std::memchr(line.data(), '\n', static_cast<std::size_t>(got)) != nullptr ||
            static_cast<std::size_t>(got) < line.size())
            break;
        line.resize(line.size() * 2);
    }
    close(fd);
    if (got < 0)
        return false;
    line.resize(static_cast<std::size_t>(got));
    line.resize(std::min(line.find('\n'), line.size()));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const zv::SongRecord record = zv::SplitSongLine(line);
    row.title.assign(record[zv::kTitle]);
    row.performer.assign(record[zv::kPerformer]);
    row.shownTitle = row.title + " -" + row.performer;
    row.sizeMb = zv::SizeToMB(record[zv::kSizeBytes]);
    row.sizeText = zv::SizeText(row.sizeMb);
    row.duration.assign(record[zv::kDuration]);
    row.recencyCode.assign(record[zv::kRecencyCode]);
    row.songKey.assign(record[zv::kSongKey]);
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Upotreba: bench_window_rows FOLDER [UPIT] [KRUGOVA]\n");
        return 1;
    }
    const std::string query = argc > 2 ? argv[2] : "a";
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
    zv::ListFiles files = zv::FindListFiles(argv[1]).files;
    zv::SongResults hits;
    zv::SearchSongs(files, query, hits);
    const std::int32_t count = hits.Count();
    if (count == 0) {
        std::fprintf(stderr, "no hits\n");
        return 1;
    }
    const std::int32_t middle = std::max(0, count / 2 - 20);
    const std::int32_t screen = std::min(count, 40);
    std::vector<double> kept, plain, keptScreen, plainScreen;
    std::size_t check = 0; // keeps the reads from being left out
    for (int round = 0; round < rounds; ++round) {
        zv::SongRow row;
        auto t = Clock::now();
        zv::SongLineReader reader;
        for (std::int32_t r = 0; r < count; ++r)
            check += zv::ReadSongRow(reader, files, hits, r, true, row) ? row.shownTitle.size() : 0;
        kept.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        t = Clock::now();
        for (std::int32_t r = 0; r < count; ++r)
            check += PlainRow(files, hits, r, row) ? row.shownTitle.size() : 0;
        plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        t = Clock::now();
        zv::SongLineReader screenReader;
        for (std::int32_t r = middle; r < middle + screen; ++r)
            check += zv::ReadSongRow(screenReader, files, hits, r, true, row) ? 1 : 0;
        keptScreen.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        t = Clock::now();
        for (std::int32_t r = middle; r < middle + screen; ++r)
            check += PlainRow(files, hits, r, row) ? 1 : 0;
        plainScreen.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
    std::printf("%d hits of '%s', %d rounds (check %zu)\n", count, query.c_str(), rounds, check);
    std::printf("every row:    kept piece %8.1f ms, plain %8.1f ms: %.2fx\n", Median(kept), Median(plain),
                Median(plain) / Median(kept));
    std::printf("40-row screen: kept piece %7.3f ms, plain %7.3f ms: %.2fx\n", Median(keptScreen),
                Median(plainScreen), Median(plainScreen) / Median(keptScreen));
    return 0;
}
