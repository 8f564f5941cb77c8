#include "catalogue/SongRecord.h"

#include "base/LineReader.h"
#include "base/RunTime.h"

namespace zv {

SongRecord SplitSongLine(std::string_view line) {
    SongRecord record{};
    std::size_t start = 0;
    for (int field = 0; field < 6; ++field) {
        std::size_t p = line.find(';', start);
        if (p == std::string_view::npos) {
            record[field] = Trim(line.substr(start));
            return record;
        }
        record[field] = Trim(line.substr(start, p - start));
        start = p + 1;
    }
    record[kSongKey] = Trim(line.substr(start));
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

} // namespace zv
