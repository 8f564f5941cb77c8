#pragma once
// The song pane's rows at the positions of a song list or of song-search hits, read from their
// lines as the pane reads them, and list files set up as the catalogue finds them.

#include "catalogue/ListFiles.h"
#include "catalogue/SongList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zv::test {

// A list file as the catalogue takes it: path, name and the stamp it has now.
inline void AddListFile(ListFiles& files, const std::string& path) {
    ListFiles::Stamp stamp;
    ReadStamp(path, stamp);
    files.Add(path, path.substr(path.rfind('/') + 1), stamp);
}

// Every row of a song list or of search hits; a row that cannot be read fails the test.
inline std::vector<SongRow> ReadRows(const ListFiles& files, const SongList& songs, bool searchHits) {
    SongLineReader reader;
    std::vector<SongRow> rows(static_cast<std::size_t>(songs.Count()));
    for (std::int32_t r = 0; r < songs.Count(); ++r) {
        if (!ReadSongRow(reader, files, songs, r, searchHits, rows[static_cast<std::size_t>(r)]))
            ADD_FAILURE() << "row " << r << " cannot be read";
    }
    return rows;
}

inline std::vector<std::string> Column(const std::vector<SongRow>& rows, std::string SongRow::*column) {
    std::vector<std::string> texts;
    for (const SongRow& row : rows)
        texts.push_back(row.*column);
    return texts;
}

} // namespace zv::test
