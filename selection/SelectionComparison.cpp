#include "selection/SelectionComparison.h"

#include "base/LineReader.h"
#include "base/RegularFile.h"
#include "base/RunTime.h"
#include "base/UserTexts.h"
#include "selection/SelectionFile.h"

#include <unordered_map>

namespace zv {

bool ReadComparedSongs(const std::string& path, ComparedSongs& songs) {
    std::string bytes;
    if (!ReadRegularFile(path, bytes))
        return false;
    ComparedSongs read;
    ForEachLine(WithoutFinalCr(bytes), [&](std::string_view line, std::size_t) {
        std::size_t t = line.find('\t');
        if (t == 0 || t == std::string_view::npos)
            return;
        read.recencyCode.emplace_back(line.substr(0, t));
        read.songKey.emplace_back(line.substr(t + 1));
    });
    songs = std::move(read);
    return true;
}

namespace {

// One text for a recency code and a song key with A-Z folded. A recency code of the other file
// never holds a TAB (it ends at the first one), so the TAB between the two keeps pairs apart.
std::string FoldedPair(std::string_view recencyCode, std::string_view songKey) {
    std::string pair;
    pair.reserve(recencyCode.size() + 1 + songKey.size());
    for (char c : recencyCode)
        pair.push_back(FoldAscii(c));
    pair.push_back('\t');
    for (char c : songKey)
        pair.push_back(FoldAscii(c));
    return pair;
}

} // namespace

Comparison CompareSelection(const Selection& selection, const ComparedSongs& other) {
    // Counting the other file's songs once makes the comparison linear in both sizes.
    std::unordered_map<std::string, std::uint64_t> songsOfOther;
    for (std::size_t j = 0; j < other.recencyCode.size(); ++j)
        ++songsOfOther[FoldedPair(other.recencyCode[j], other.songKey[j])];
    Comparison result;
    for (std::int32_t i = 0; i < selection.Count(); ++i) {
        const std::string& code = selection.RecencyCode(i);
        if (code.find('\t') != std::string::npos)
            continue;
        auto found = songsOfOther.find(FoldedPair(code, selection.SongKey(i)));
        if (found == songsOfOther.end())
            continue;
        result.rows.push_back(i);
        result.pairs += found->second;
    }
    return result;
}

std::string ComparisonMessage(std::uint64_t pairs) {
    std::string message = text::kCommonSongs;
    message += std::to_string(pairs);
    return message;
}

} // namespace zv
