#include "catalogue/Search.h"

#include "base/LineReader.h"
#include "base/RunTime.h"
#include "base/Threads.h"
#include "catalogue/SongRecord.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {

FoldedMatcher::FoldedMatcher(std::string_view query) : query_(FoldText(query)) {
    if (!query_.empty()) {
        first_ = query_[0];
        firstOther_ = OtherFoldForm(first_);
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
        if (c != first_ && c != firstOther_)
            continue;
        std::size_t k = 1;
        while (k < n && FoldAscii(data[i + k]) == query_[k])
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

// Calls visit(line) for every line of a block (whole lines, as NextBlock gives them) that may hold
// the query: one in which the query's first two bytes stand side by side, either letter case, or
// its first byte for a one-byte query. Every line whose title holds the query is among them, and a
// song search finds few: the other lines are passed over without being looked at one by one. The
// empty query is in every line.
template <class Visit>
void ForEachLineThatMayHold(std::string_view block, const std::string& folded, Visit&& visit) {
    if (folded.empty()) {
        ForEachLine(block, [&](std::string_view line, std::size_t) { visit(line); });
        return;
    }
    const char* data = block.data();
    const std::size_t size = block.size();
    std::size_t nextLine = 0; // lines before it are done
    auto lineAt = [&](std::size_t at) {
        if (at < nextLine)
            return;
        std::size_t start = at; // back to the line's first byte, never past the last line visited
        while (start > nextLine && data[start - 1] != '\n')
            --start;
        const void* after = std::memchr(data + at, '\n', size - at);
        const std::size_t end = after != nullptr ? static_cast<const char*>(after) - data : size;
        nextLine = end + 1;
        std::size_t length = end - start;
        if (after != nullptr && length > 0 && data[end - 1] == '\r')
            --length;
        visit(std::string_view(data + start, length));
    };
    // Each of the two bytes in both of its forms.
    const char first = folded[0];
    const char firstOther = OtherFoldForm(first);
    const bool pair = folded.size() >= 2;
    const char second = pair ? folded[1] : 0;
    const char secondOther = OtherFoldForm(second);
    auto candidate = [&](std::size_t at) {
        const char a = data[at];
        if (a != first && a != firstOther)
            return false;
        if (!pair)
            return true;
        const char b = data[at + 1];
        return b == second || b == secondOther;
    };
    // The last byte a query of this length can start at.
    const std::size_t starts = size >= folded.size() ? size - folded.size() + 1 : 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    constexpr std::size_t kWidth = 16;
    const __m128i a1 = _mm_set1_epi8(first);
    const __m128i a2 = _mm_set1_epi8(firstOther);
    const __m128i b1 = _mm_set1_epi8(pair ? second : first);
    const __m128i b2 = _mm_set1_epi8(pair ? secondOther : firstOther);
    const std::size_t shift = pair ? 1 : 0;
    for (; at + kWidth + shift <= size; at += kWidth) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + shift));
        const __m128i hit = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a1), _mm_cmpeq_epi8(x, a2)),
                                          _mm_or_si128(_mm_cmpeq_epi8(y, b1), _mm_cmpeq_epi8(y, b2)));
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit)); bits != 0; bits &= bits - 1)
            lineAt(at + static_cast<std::size_t>(std::countr_zero(bits)));
    }
#endif
    for (; at < starts; ++at) {
        if (candidate(at))
            lineAt(at);
    }
}

// The hits of one list file: where each hit's line starts, and its size, and what the file looked
// like when it was read.
struct FileHits {
    std::vector<std::uint64_t> offset;
    std::vector<float> sizeMb;
    ListFiles::Stamp stamp;
};

// Adds the hits of one list file; false when the file cannot be read (the hits read before a
// read error are kept).
bool SearchFile(LineReader& reader, const std::string& path, const FoldedMatcher& matcher, FileHits& hits) {
    // Taken first: a file that changes while it is read no longer has it, and its hits are then
    // not read from lines that may have moved.
    ReadStamp(path, hits.stamp);
    if (!OpenListFile(reader, path))
        return reader.IsOpen() && !reader.Failed(); // a file that ends within its header is read
    std::string_view block;
    std::uint64_t blockOffset = 0;
    while (reader.NextBlock(block, blockOffset)) {
        ForEachLineThatMayHold(block, matcher.Folded(), [&](std::string_view line) {
            std::string_view title;
            if (!RawTitleOf(line, title) || !matcher.Matches(title))
                return;
            hits.offset.push_back(blockOffset + static_cast<std::uint64_t>(line.data() - block.data()));
            hits.sizeMb.push_back(SizeToMB(SplitSongLine(line)[kSizeBytes]));
        });
    }
    return !reader.Failed();
}

} // namespace

void SearchSongs(const ListFiles& files, std::string_view query, SongResults& results,
                 std::vector<std::size_t>* unreadable, std::size_t threads) {
    results.Clear();
    const FoldedMatcher matcher(query);
    // The files are searched on the threads, each taking the next file not taken yet; every file's
    // hits are kept apart and joined in file order at the end.
    const std::size_t count = files.Count();
    std::vector<FileHits> found(count);
    std::vector<char> readable(count, 1);
    std::atomic<std::size_t> next{0};
    RunOnThreads(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1)), [&](std::size_t) {
        LineReader reader(LineReader::kCacheSizedBuffer);
        for (std::size_t f = next++; f < count; f = next++)
            readable[f] = SearchFile(reader, files.path[f], matcher, found[f]) ? 1 : 0;
    });
    std::size_t hits = 0;
    for (const FileHits& part : found)
        hits += part.offset.size();
    // Joined in file order; the sizes are summed in that order, as the song pane lists them.
    results.fileNumber.reserve(hits);
    results.offset.reserve(hits);
    results.fileStamp.resize(count);
    for (std::size_t f = 0; f < count; ++f) {
        FileHits& part = found[f];
        results.fileStamp[f] = part.stamp;
        results.fileNumber.insert(results.fileNumber.end(), part.offset.size(), static_cast<std::int32_t>(f));
        results.offset.insert(results.offset.end(), part.offset.begin(), part.offset.end());
        for (float mb : part.sizeMb)
            results.totalMb = results.totalMb + mb;
        part = FileHits(); // its memory back before the next file's is copied
    }
    if (unreadable != nullptr) {
        for (std::size_t f = 0; f < count; ++f) {
            if (readable[f] == 0)
                unreadable->push_back(f);
        }
    }
}

} // namespace zv
