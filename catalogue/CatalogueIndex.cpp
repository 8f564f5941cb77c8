#include "catalogue/CatalogueIndex.h"

#include "catalogue/LineReader.h"
#include "catalogue/RunTime.h"
#include "catalogue/SongRecord.h"

#include <cstring>
#include <utility>

namespace zv {

namespace {

constexpr std::size_t kRecencyWidth = 10;

// Position of the third ';' in the line, or npos when the line has fewer than three.
std::size_t ThirdSeparator(std::string_view line) {
    std::size_t p = std::string_view::npos;
    std::size_t from = 0;
    for (int k = 0; k < 3; ++k) {
        p = line.find(';', from);
        if (p == std::string_view::npos)
            return p;
        from = p + 1;
    }
    return p;
}

// The performer of a line: the text after the third separator (measured on the file's first song
// line) up to the next ';', or empty when no ';' follows.
std::string_view PerformerAt(std::string_view line, std::size_t third) {
    if (third == std::string_view::npos || third + 1 > line.size())
        return {};
    const char* from = line.data() + third + 1;
    const void* semi = std::memchr(from, ';', line.size() - third - 1);
    if (semi == nullptr)
        return {};
    return Trim(std::string_view(from, static_cast<const char*>(semi) - from));
}

} // namespace

void CatalogueIndex::Clear() {
    performer.clear();
    recencyCode.clear();
    offset.clear();
    fileNumber.clear();
    startsRun.clear();
}

void CatalogueIndex::Append(std::string_view performerName, std::string_view code, std::uint64_t lineOffset,
                            std::int32_t file, std::int32_t opensRun) {
    performer.emplace_back(performerName);
    recencyCode.emplace_back(code);
    offset.push_back(lineOffset);
    fileNumber.push_back(file);
    startsRun.push_back(opensRun);
}

void CatalogueIndex::Exchange(std::int32_t i, std::int32_t j) {
    std::swap(performer[i], performer[j]);
    std::swap(recencyCode[i], recencyCode[j]);
    std::swap(offset[i], offset[j]);
    std::swap(fileNumber[i], fileNumber[j]);
    std::swap(startsRun[i], startsRun[j]);
}

void IndexListFile(const std::string& path, std::int32_t fileNumber, CatalogueIndex& index) {
    LineReader reader;
    if (!reader.Open(path))
        return;
    std::string_view line;
    for (int header = 0; header < 2; ++header) {
        if (!reader.Next(line))
            return;
    }
    std::size_t third = std::string_view::npos; // not yet measured
    // The codes seen so far in the current run; a run never continues into another file.
    std::vector<std::string> runCodes;
    bool inRun = false;
    while (reader.Next(line)) {
        if (IsBlankLine(line))
            continue;
        if (third == std::string_view::npos)
            third = ThirdSeparator(line);
        std::string_view key = PerformerAt(line, third);
        std::string_view code = Trim(line.substr(0, kRecencyWidth));
        if (!inRun || !EqualNoCase(key, index.performer.back())) {
            runCodes.assign(1, std::string(code));
            index.Append(key, code, reader.LineOffset(), fileNumber, 1);
            inRun = true;
            continue;
        }
        bool seen = false;
        for (const std::string& c : runCodes) {
            if (EqualNoCase(c, code)) {
                seen = true;
                break;
            }
        }
        if (!seen) {
            runCodes.emplace_back(code);
            index.Append(key, code, reader.LineOffset(), fileNumber, 0);
        }
    }
}

void BuildIndex(ListFiles& files, CatalogueIndex& index) {
    index.Clear();
    for (std::size_t f = 0; f < files.Count(); ++f) {
        ReadStamp(files.path[f], files.stamp[f]);
        IndexListFile(files.path[f], static_cast<std::int32_t>(f), index);
    }
}

std::vector<std::int32_t> EntriesOfListFile(const CatalogueIndex& index, std::int32_t fileNumber,
                                            bool orderedByRecency) {
    std::vector<std::int32_t> entries;
    for (std::int32_t i = 0; i < index.Count(); ++i) {
        if (index.fileNumber[i] == fileNumber && (orderedByRecency || index.startsRun[i] == 1))
            entries.push_back(i);
    }
    return entries;
}

} // namespace zv
