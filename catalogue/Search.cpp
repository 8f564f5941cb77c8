#include "catalogue/Search.h"

#include "catalogue/LineReader.h"
#include "catalogue/RunTime.h"
#include "catalogue/SongRecord.h"

#include <cstring>

namespace zv {

FoldedMatcher::FoldedMatcher(std::string_view query) : query_(ToUpperAscii(query)) {
    if (!query_.empty()) {
        first_ = query_[0];
        firstLower_ = FoldAscii(first_);
    }
}

bool FoldedMatcher::Matches(std::string_view text) const {
    const std::size_t n = query_.size();
    if (n == 0)
        return true;
    if (text.size() < n)
        return false;
    const char* data = text.data();
    const std::size_t last = text.size() - n;
    for (std::size_t i = 0; i <= last; ++i) {
        char c = data[i];
        if (c != first_ && c != firstLower_)
            continue;
        std::size_t k = 1;
        while (k < n && UpperAscii(data[i + k]) == query_[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

void SearchPerformers(const CatalogueIndex& index, std::string_view query, PerformerResults& results) {
    results.Clear();
    FoldedMatcher matcher(query);
    for (std::int32_t i = 0; i < index.Count(); ++i) {
        if (index.startsRun[i] == 0 || !matcher.Matches(index.performer[i]))
            continue;
        results.name.emplace_back(index.performer[i]);
        results.offset.push_back(index.offset[i]);
        results.recencyCode.emplace_back(index.recencyCode[i]);
        results.fileNumber.push_back(index.fileNumber[i]);
    }
}

namespace {

// The title of a song line: the text after the fifth ';' up to the sixth (or to the end of the
// line when there is no sixth), untrimmed. False for a line with fewer than five separators.
bool TitleOf(std::string_view line, std::string_view& title) {
    const char* p = line.data();
    const char* end = p + line.size();
    for (int k = 0; k < 5; ++k) {
        const void* semi = std::memchr(p, ';', static_cast<std::size_t>(end - p));
        if (semi == nullptr)
            return false;
        p = static_cast<const char*>(semi) + 1;
    }
    const void* sixth = std::memchr(p, ';', static_cast<std::size_t>(end - p));
    const char* titleEnd = sixth != nullptr ? static_cast<const char*>(sixth) : end;
    title = std::string_view(p, static_cast<std::size_t>(titleEnd - p));
    return true;
}

} // namespace

void SearchSongs(const ListFiles& files, std::string_view query, SongResults& results,
                 std::vector<std::size_t>* unreadable) {
    results.Clear();
    FoldedMatcher matcher(query);
    LineReader reader;
    for (std::size_t f = 0; f < files.Count(); ++f) {
        if (!OpenListFile(reader, files.path[f])) {
            if (unreadable != nullptr && (!reader.IsOpen() || reader.Failed()))
                unreadable->push_back(f);
            continue;
        }
        std::string_view line;
        while (reader.Next(line)) {
            std::string_view title;
            if (!TitleOf(line, title) || !matcher.Matches(title))
                continue;
            SongRecord record = SplitSongLine(line);
            results.title.emplace_back(record[kTitle]);
            results.performer.emplace_back(record[kPerformer]);
            results.recencyCode.emplace_back(record[kRecencyCode]);
            results.songKey.emplace_back(record[kSongKey]);
            results.duration.emplace_back(record[kDuration]);
            results.sizeBytes.emplace_back(record[kSizeBytes]);
        }
        if (unreadable != nullptr && reader.Failed())
            unreadable->push_back(f);
    }
}

} // namespace zv
