#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The rows of the song pane, column-wise: three visible texts and the data that adding a song to
// the selection needs.
struct SongList {
    std::vector<std::string> title;    // column "Pesma"; for search rows: title + " -" + performer
    std::vector<std::string> sizeText; // column "Velicina"
    std::vector<std::string> duration; // column "Vreme"
    std::vector<std::string> songKey;
    std::vector<std::string> recencyCode;
    std::vector<float> sizeMb;

    std::int32_t Count() const { return static_cast<std::int32_t>(title.size()); }
    void Clear();
    void Append(std::string_view columnTitle, float mb, std::string_view durationText, std::string_view key,
                std::string_view code);
};

// What to read for one index entry.
struct EntryRead {
    std::string path;     // the list file
    std::uint64_t offset; // where the entry's first line starts
    std::string_view performer;
    std::string_view recencyCode;
    bool onlyThisCode; // recency order: take only the songs with the entry's code
};

// Appends the songs of one index entry to the list, from its offset to the end of the run, and
// returns their total size in single precision summed in row order. A file that cannot be read,
// or an offset past its end, adds nothing.
float ReadSongsOfEntry(const EntryRead& entry, SongList& songs);

} // namespace zv
