#pragma once
// One song line of a list file: seven fields separated by ';'
//   recency code ; duration ; size in bytes ; performer ; (unused) ; title ; song key

#include "base/RunTime.h"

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

// The bytes from which the index takes a line's performer: the text after the third separator
// (measured on the file's first song line and given as `third`) up to the next ';', untrimmed;
// empty when no ';' follows.
std::string_view PerformerFieldAt(std::string_view line, std::size_t third);

// The recency code as the index takes it: the line's first 10 bytes, trimmed.
std::string_view RecencyCodeOf(std::string_view line);

// A song line with its separators found once: the first six ';', after which field 6 (the song
// key) runs to the end of the line. Inline: the song search reads nearly every line with it, and
// takes the title and, for a hit, the size from the same separators.
class SongLineFields {
public:
    explicit SongLineFields(std::string_view line) : line_(line) {
        separator_.fill(std::string_view::npos);
        std::size_t from = 0;
        for (std::size_t& p : separator_) {
            p = line.find(';', from);
            if (p == std::string_view::npos)
                break;
            from = p + 1;
        }
    }

    // The field as SplitSongLine gives it: trimmed; fields 0 to 5 end at the next ';' and field 6
    // is the rest of the line. When separators are missing, the last field found runs to the end
    // of the line and the fields after it are empty.
    std::string_view Field(int field) const { return Trim(Raw(field)); }

    // Position of the n-th ';' (n from 1 to 6), or npos when the line has fewer.
    std::size_t Separator(int n) const { return separator_[static_cast<std::size_t>(n - 1)]; }

    // The title as the song search reads it: the text after the fifth ';' up to the sixth (or to
    // the end of the line when there is no sixth), untrimmed. False for a line with fewer than five
    // separators.
    bool RawTitle(std::string_view& title) const {
        if (separator_[kTitle - 1] == std::string_view::npos)
            return false;
        title = Raw(kTitle);
        return true;
    }

private:
    std::string_view Raw(int field) const {
        constexpr auto npos = std::string_view::npos;
        const std::size_t begin = field == 0 ? 0 : separator_[static_cast<std::size_t>(field - 1)];
        if (begin == npos)
            return {};
        const std::size_t from = field == 0 ? 0 : begin + 1;
        const std::size_t end = field < kSongKey ? separator_[static_cast<std::size_t>(field)] : npos;
        return line_.substr(from, end == npos ? npos : end - from);
    }

    std::string_view line_;
    std::array<std::size_t, kSongKey> separator_; // npos from the first one the line lacks
};

// Position of the third ';', after which the performer field starts; npos when the line has fewer
// than three.
inline std::size_t ThirdSeparator(std::string_view line) {
    return SongLineFields(line).Separator(3);
}

// Splits a song line into its seven fields, as SongLineFields::Field gives them.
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
