// Arbitrary bytes as a list file: the index build, the rows the performer pane lists, reading the
// songs of every entry and both searches must neither fail nor misbehave; searched as users
// type, the searches keep every exact hit.

#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"
#include "catalogue/Search.h"
#include "catalogue/SongList.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zv;
    ListFiles files;
    files.Add(fuzz::WriteScratch("a.lst", data, size), "a");
    CatalogueIndex index;
    BuildIndex(files, index);

    for (bool byRecency : {false, true}) {
        std::vector<std::int32_t> rows = EntriesOfListFile(index, 0, byRecency);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            if (rows[r - 1] >= rows[r])
                std::abort(); // rows must come in index order
        }
    }
    // The songs of every entry, in both orders, each row read back from its line.
    SongLineReader reader;
    SongRow row;
    for (std::int32_t e = 0; e < index.Count() && e < 2000; ++e) {
        if (index.startsRun[e] != 0 && index.startsRun[e] != 1)
            std::abort();
        for (bool onlyThisCode : {false, true}) {
            SongList songs;
            ReadSongsOfEntry(
                {files, 0, index.offset[e], index.performer[e], index.recencyCode[e], onlyThisCode}, songs);
            for (std::int32_t r = 0; r < songs.Count(); ++r) {
                if (!ReadSongRow(reader, files, songs, r, false, row))
                    std::abort(); // a row found in the file can be read again
            }
        }
    }
    // The first bytes of the input as the query of both searches.
    std::string query(reinterpret_cast<const char*>(data), size < 3 ? size : 3);
    SongResults songs;
    SearchSongs(files, query, songs);
    if (songs.fileNumber.size() != songs.offset.size())
        std::abort();
    for (std::int32_t r = 0; r < songs.Count(); ++r) {
        if (!ReadSongRow(reader, files, songs, r, true, row))
            std::abort();
    }
    PerformerResults performers;
    SearchPerformers(index, query, performers);
    // Searched as users type, in either encoding, every exact hit stays a hit, in the same order.
    for (TextEncoding encoding : {TextEncoding::Windows1250, TextEncoding::Utf8}) {
        const SearchQuery folded{query, encoding, false};
        SongResults more;
        SearchSongs(files, folded, nullptr, more);
        std::size_t kept = 0;
        for (std::int32_t r = 0; r < more.Count() && kept < songs.offset.size(); ++r)
            kept += more.offset[static_cast<std::size_t>(r)] == songs.offset[kept] ? 1 : 0;
        if (kept != songs.offset.size())
            std::abort();
        PerformerResults morePerformers;
        SearchPerformers(index, folded, {encoding}, morePerformers);
        kept = 0;
        for (const PerformerHit& hit : morePerformers.rows)
            kept += kept < performers.rows.size() && hit == performers.rows[kept] ? 1 : 0;
        if (kept != performers.rows.size())
            std::abort();
    }
    return 0;
}
