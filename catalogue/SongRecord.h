#pragma once
// One song line of a list file: seven fields separated by ';'
//   recency code ; duration ; size in bytes ; performer ; (unused) ; title ; song key

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zv {

class LineReader;

enum SongField : int {
    kRecencyCode = 0,
    kDuration = 1,
    kSizeBytes = 2,
    kPerformer = 3,
    kUnused = 4,
    kTitle = 5,
    kSongKey = 6,
};

// The fields of one line, each trimmed of white space at both ends. They are views into the line
// that was split and live as long as it does.
using SongRecord = std::array<std::string_view, 7>;

// The recency code stands in a line's first 10 bytes.
constexpr std::size_t kRecencyWidth = 10;

// Position of the n-th ';' of the line (n >= 1), or npos when it has fewer. Inline, as RawTitleOf:
// the song search reads nearly every line with them.
inline std::size_t NthSeparator(std::string_view line, int n) {
    std::size_t p = std::string_view::npos;
    std::size_t from = 0;
    for (int k = 0; k < n; ++k) {
        p = line.find(';', from);
        if (p == std::string_view::npos)
            return p;
        from = p + 1;
    }
    return p;
}

// Position of the third ';', after which the performer field starts; npos when the line has fewer
// than three.
inline std::size_t ThirdSeparator(std::string_view line) {
    return NthSeparator(line, 3);
}

// The bytes from which the index takes a line's performer: the text after the third separator
// (measured on the file's first song line and given as `third`) up to the next ';', untrimmed;
// empty when no ';' follows.
std::string_view PerformerFieldAt(std::string_view line, std::size_t third);

// The recency code as the index takes it: the line's first 10 bytes, trimmed.
std::string_view RecencyCodeOf(std::string_view line);

// The title as the song search reads it: the text after the fifth ';' up to the sixth (or to the
// end of the line when there is no sixth), untrimmed. False for a line with fewer than five
// separators.
inline bool RawTitleOf(std::string_view line, std::string_view& title) {
    const std::size_t fifth = NthSeparator(line, 5);
    if (fifth == std::string_view::npos)
        return false;
    const std::size_t start = fifth + 1;
    const std::size_t end = line.find(';', start);
    title = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return true;
}

// Splits a song line into its seven fields. Fields 0 to 5 end at the next ';'; field 6 is the rest
// of the line. When separators are missing, the last field found runs to the end of the line and
// the fields after it are empty.
SongRecord SplitSongLine(std::string_view line);

// A size text in bytes as single-precision megabytes (bytes x 2^-20, rounded once to float).
float SizeToMB(std::string_view sizeBytes);

// The megabytes as a size column text: "%.2f" followed by " MB".
std::string SizeText(float sizeMb);

// True for a line that is empty or holds only white space; no reader takes it as a song line.
bool IsBlankLine(std::string_view line);

// Opens a list file and passes over its two header lines, so that the next line read is the
// first song line. False when the file cannot be opened or ends within its header.
bool OpenListFile(LineReader& reader, const std::string& path);

// Reads one performer's run from the line at `offset` of a list file (where the index found its
// first line): calls song(record, line offset) for every song line of the run, or only for those
// of the recency group `code` when onlyCode is set (codes compared trimmed, A-Z folded), until a
// line names another performer (A-Z folded) or song returns false. Blank lines are passed over.
// False when the file cannot be opened or the offset lies beyond its end.
bool ReadRun(const std::string& path, std::uint64_t offset, std::string_view performer, std::string_view code,
             bool onlyCode, const std::function<bool(const SongRecord&, std::uint64_t)>& song);

} // namespace zv
