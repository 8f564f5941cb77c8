#pragma once

#include "catalogue/ListFiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The rows of the song pane: where each row's song line starts (its list file and the byte offset
// of the line), column-wise, and what each list file looked like when the rows were found in it.
// The texts of a row are read from its line when the row is shown or its song is added
// (ReadSongRow), and only while its file still looks so, so that a pane of many rows costs a few
// bytes per row and never shows another line in place of a row's.
struct SongList {
    std::vector<std::int32_t> fileNumber;
    std::vector<std::uint64_t> offset;
    std::vector<ListFiles::Stamp> fileStamp; // by file number

    std::int32_t Count() const { return static_cast<std::int32_t>(offset.size()); }
    // Empties the list and hands its memory back.
    void Clear();
    void Append(std::int32_t file, std::uint64_t lineOffset) {
        fileNumber.push_back(file);
        offset.push_back(lineOffset);
    }
    // True while the list file still looks as it did when its rows were found.
    bool FileUnchanged(const ListFiles& files, std::int32_t file) const;
};

// One row of the song pane: its three visible texts and what adding its song needs.
struct SongRow {
    std::string shownTitle; // column "Pesma": the title, for a search hit title + " -" + performer
    std::string sizeText;   // column "Velicina"
    std::string duration;   // column "Vreme"
    std::string performer;  // the line's performer field
    std::string title;      // the line's title field
    std::string recencyCode;
    std::string songKey;
    float sizeMb = 0.0f;
};

// Reads single song lines of the list files at known offsets. The piece of the file read last is
// kept: the rows shown together, and rows read in order, lie side by side in their file and cost
// one read of the system for many rows. A file is read only while it looks as it did when the
// offsets were found in it (its stamp), so that an offset never lands in another line.
class SongLineReader {
public:
    // The line that starts at offset in list file fileNumber (at path), without its end. False
    // when the file no longer has this stamp, cannot be read, or holds no line there. The view
    // stays valid until the next call.
    bool LineAt(std::int32_t fileNumber, const std::string& path, const ListFiles::Stamp& stamp,
                std::uint64_t offset, std::string_view& line);
    // Hands back the memory of the piece kept.
    void Release();

private:
    // The line at offset within the piece kept; false when the piece does not hold all of it.
    bool LineInPiece(std::int32_t fileNumber, const ListFiles::Stamp& stamp, std::uint64_t offset,
                     std::string_view& line) const;
    bool ReadPiece(const std::string& path, std::uint64_t offset, std::size_t size);
    // The length of the line at offset without its LF.
    static bool LineLength(const std::string& path, std::uint64_t offset, std::uint64_t& length);

    std::int32_t file_ = -1;  // whose piece is kept
    ListFiles::Stamp stamp_;  // and what the file looked like when the piece was read
    std::uint64_t start_ = 0; // file offset of its first byte
    std::size_t size_ = 0;
    bool reachesEnd_ = false; // the piece ends where the file ends
    std::unique_ptr<char[]> piece_;
    std::size_t capacity_ = 0;
};

// Reads row r of the rows from its line in the list files. searchHit: the row is a song search's
// hit and shows its performer beside the title. False when the line cannot be read (the row is
// then left empty).
bool ReadSongRow(SongLineReader& reader, const ListFiles& files, const SongList& rows, std::int32_t r,
                 bool searchHit, SongRow& row);

// What to read for one index entry.
struct EntryRead {
    const ListFiles& files; // as they were indexed
    std::int32_t fileNumber;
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
