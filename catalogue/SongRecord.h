#pragma once
// One song line of a list file: seven fields separated by ';'
//   recency code ; duration ; size in bytes ; performer ; (unused) ; title ; song key

#include <array>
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

} // namespace zv
