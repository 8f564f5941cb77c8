/*
 * Cuts song lines into trimmed fields, turns byte sizes into megabyte texts and walks a
 * performer's run in a list file. ReadRun seeks to the run's first line, splits each non-blank
 * line and hands the record to a callback until the run ends. The records are views into the line
 * being read, not copies.
 */
#include "catalogue/SongRecord.h"

#include "base/LineReader.h"
#include "base/RunTime.h"

namespace zv {

std::string_view PerformerFieldAt(std::string_view line, std::size_t third) {
    // npos is tested first because npos + 1 wraps to 0 and would pass the length test. For
    // "a;b;c;Ana;x" and third 5, the field runs from 6 to the ';' at 9, giving "Ana".
    if (third == std::string_view::npos || third + 1 > line.size())
        return {};
    const std::size_t from = third + 1;
    const std::size_t semi = line.find(';', from);
    if (semi == std::string_view::npos)
        return {};
    return line.substr(from, semi - from);
}

std::string_view RecencyCodeOf(std::string_view line) {
    return Trim(line.substr(0, kRecencyWidth));
}

SongRecord SplitSongLine(std::string_view line) {
    const SongLineFields fields(line);
    SongRecord record;
    for (int field = 0; field < static_cast<int>(record.size()); ++field)
        record[static_cast<std::size_t>(field)] = fields.Field(field);
    return record;
}

float SizeToMB(std::string_view sizeBytes) {
    return static_cast<float>(AtoF(sizeBytes) * 9.5367431640625e-07);
}

std::string SizeText(float sizeMb) {
    return FormatFixed2(sizeMb) + " MB";
}

bool IsBlankLine(std::string_view line) {
    return Trim(line).empty();
}

bool OpenListFile(LineReader& reader, const std::string& path) {
    if (!reader.Open(path))
        return false;
    std::string_view header;
    return reader.Next(header) && reader.Next(header);
}

bool ReadRun(const std::string& path, std::uint64_t offset, std::string_view performer, std::string_view code,
             bool onlyCode, const std::function<bool(const SongRecord&, std::uint64_t)>& song) {
    // A run is short; a small buffer keeps a click on a performer cheap.
    LineReader reader(64 * 1024);
    if (!reader.Open(path) || !reader.Seek(offset))
        return false;
    const std::string_view trimmedCode = Trim(code);
    std::string_view line;
    while (reader.Next(line)) {
        if (IsBlankLine(line))
            continue;
        const SongRecord record = SplitSongLine(line);
        // Tested before the code, so another performer ends the run whatever its code, while a
        // differing code only skips the line.
        if (!EqualNoCase(record[kPerformer], performer))
            break;
        if (onlyCode && !EqualNoCase(record[kRecencyCode], trimmedCode))
            continue;
        if (!song(record, reader.LineOffset()))
            break;
    }
    return true;
}

} // namespace zv
