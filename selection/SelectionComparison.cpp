#include "selection/SelectionComparison.h"

#include "catalogue/LineReader.h"
#include "catalogue/RunTime.h"

namespace zv {

bool ReadComparedSongs(const std::string& path, ComparedSongs& songs) {
    LineReader reader(64 * 1024);
    if (!reader.Open(path))
        return false;
    ComparedSongs read;
    std::string_view line;
    while (reader.Next(line)) {
        std::size_t t = line.find('\t');
        if (t == 0 || t == std::string_view::npos)
            continue;
        read.recencyCode.emplace_back(line.substr(0, t));
        read.songKey.emplace_back(line.substr(t + 1));
    }
    if (reader.Failed())
        return false;
    songs = std::move(read);
    return true;
}

std::vector<std::int32_t> MatchingPairs(const Selection& selection, const ComparedSongs& other) {
    std::vector<std::int32_t> rows;
    for (std::int32_t i = 0; i < selection.Count(); ++i) {
        for (std::size_t j = 0; j < other.recencyCode.size(); ++j) {
            if (EqualNoCase(selection.RecencyCode(i), other.recencyCode[j]) &&
                EqualNoCase(selection.SongKey(i), other.songKey[j]))
                rows.push_back(i);
        }
    }
    return rows;
}

std::string ComparisonMessage(std::size_t pairs) {
    return "Broj pesama koje postoje i u jednom i u drugom izboru je " + std::to_string(pairs);
}

} // namespace zv
