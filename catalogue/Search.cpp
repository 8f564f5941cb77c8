#include "catalogue/Search.h"

#include "base/LetterFold.h"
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

namespace {

// Where a byte of a folded text stands in the spelling of the letter it comes from.
enum class InSpelling { kFirst, kLast, kAnywhere };

// The bytes with which the letters of a text whose folded spelling holds `folded` (first, last or
// anywhere in it) start (kFirst, kAnywhere) or end (kLast): the byte itself, its other form, and
// those of the letters with diacritics, in both encodings.
std::string FormsOf(char folded, InSpelling where) {
    std::string forms(1, folded);
    if (OtherFoldForm(folded) != folded)
        forms += OtherFoldForm(folded);
    for (const LetterSpelling& letter : kLettersWithDiacritics) {
        const std::string plain = FoldText(letter.plain);
        const bool holds = where == InSpelling::kFirst  ? plain.front() == folded
                           : where == InSpelling::kLast ? plain.back() == folded
                                                        : plain.find(folded) != std::string::npos;
        const char byte = where == InSpelling::kLast ? letter.bytes.back() : letter.bytes.front();
        if (holds && forms.find(byte) == std::string::npos)
            forms += byte;
    }
    return forms;
}

// True when two bytes side by side in a folded text may come from one letter.
bool OneLetterSpells(char a, char b) {
    const char pair[] = {a, b};
    for (const LetterSpelling& letter : kLettersWithDiacritics) {
        if (FoldText(letter.plain).find(std::string_view(pair, 2)) != std::string::npos)
            return true;
    }
    return false;
}

// Bytes that any line whose text holds the folded query holds (see LineAnchor). Exactly, the first
// two bytes of the query in either letter case. Folded, two bytes of the query that come from two
// letters side by side: the last byte of the one and the first of the other stand side by side in
// the line. Of all such pairs the one with the fewest forms is taken; a query without one takes
// one byte.
SearchMatcher::Anchor AnchorOf(const std::string& folded, bool exact) {
    SearchMatcher::Anchor anchor;
    if (folded.empty())
        return anchor;
    if (exact) {
        anchor.length = std::min<std::size_t>(folded.size(), 2);
        anchor.first = {folded[0], OtherFoldForm(folded[0])};
        if (anchor.length == 2)
            anchor.second = {folded[1], OtherFoldForm(folded[1])};
        return anchor;
    }
    for (std::size_t at = 0; at + 1 < folded.size(); ++at) {
        if (OneLetterSpells(folded[at], folded[at + 1]))
            continue;
        std::string first = FormsOf(folded[at], InSpelling::kLast);
        std::string second = FormsOf(folded[at + 1], InSpelling::kFirst);
        if (anchor.length == 0 || first.size() + second.size() < anchor.first.size() + anchor.second.size())
            anchor = {2, std::move(first), std::move(second)};
    }
    if (anchor.length != 0)
        return anchor;
    for (char c : folded) {
        std::string forms = FormsOf(c, InSpelling::kAnywhere);
        if (anchor.length == 0 || forms.size() < anchor.first.size())
            anchor = {1, std::move(forms), {}};
    }
    return anchor;
}

} // namespace

SearchMatcher::SearchMatcher(const SearchQuery& query)
    : plain_(query.text), folded_(query.exact ? std::string() : FoldLetters(query.text, query.encoding)),
      exact_(query.exact), foldingAdds_(!query.exact && folded_.Folded() != plain_.Folded()),
      anchor_(AnchorOf(query.exact ? plain_.Folded() : folded_.Folded(), query.exact)) {}

bool SearchMatcher::Matches(std::string_view text, TextEncoding encoding, std::string& scratch) const {
    if (plain_.Matches(text))
        return true;
    if (exact_)
        return false;
    // A text of ASCII only folds as FoldAscii folds it, which the matcher does as it compares.
    if (!HasNonAscii(text))
        return foldingAdds_ && folded_.Matches(text);
    FoldLetters(text, encoding, scratch);
    return folded_.Matches(scratch);
}

void SearchPerformers(const CatalogueIndex& index, const SearchQuery& query,
                      const std::vector<TextEncoding>& encodings, PerformerResults& results) {
    results.Clear();
    const SearchMatcher matcher(query);
    std::string scratch;
    for (std::int32_t i = 0; i < index.Count(); ++i) {
        if (index.startsRun[i] == 0)
            continue;
        const std::int32_t file = index.fileNumber[i];
        const TextEncoding encoding = file >= 0 && static_cast<std::size_t>(file) < encodings.size()
                                          ? encodings[static_cast<std::size_t>(file)]
                                          : TextEncoding::Windows1250;
        if (!matcher.Matches(index.performer[i], encoding, scratch))
            continue;
        results.rows.push_back(
            {std::string(index.performer[i]), index.offset[i], std::string(index.recencyCode[i]), file});
    }
}

void SearchPerformers(const CatalogueIndex& index, std::string_view query, PerformerResults& results) {
    SearchPerformers(index, SearchQuery{std::string(query), TextEncoding::Windows1250, true}, {}, results);
}

namespace {

// Calls visit(line) for every line of a block (whole lines, as NextBlock gives them) that may hold
// the query: one in which the bytes of the query's anchor stand side by side, either form of each.
// Every line whose title holds the query is among them, and a song search finds few: the other
// lines are passed over without being looked at one by one. A query without an anchor (the empty
// one among them) may be in every line.
template <class Visit>
void ForEachLineThatMayHold(std::string_view block, const SearchMatcher::Anchor& anchor, Visit&& visit) {
    if (anchor.length == 0) {
        ForEachLine(block, [&](std::string_view line, std::size_t) { visit(line); });
        return;
    }
    const char* data = block.data();
    const std::size_t size = block.size();
    std::size_t nextLine = 0; // lines before it are done
    auto lineAt = [&](std::size_t at) {
        if (at < nextLine)
            return;
        // Back to the line's first byte, never past the last line visited.
        const char* before = LastLineEnd(data + nextLine, at - nextLine);
        const std::size_t start = before != nullptr ? static_cast<std::size_t>(before - data) + 1 : nextLine;
        const void* after = std::memchr(data + at, '\n', size - at);
        const std::size_t end = after != nullptr ? static_cast<const char*>(after) - data : size;
        nextLine = end + 1;
        std::size_t length = end - start;
        if (after != nullptr && length > 0 && data[end - 1] == '\r')
            --length;
        visit(std::string_view(data + start, length));
    };
    const bool pair = anchor.length >= 2;
    auto isIn = [](const std::string& forms, char c) { return forms.find(c) != std::string::npos; };
    auto candidate = [&](std::size_t at) {
        return isIn(anchor.first, data[at]) && (!pair || isIn(anchor.second, data[at + 1]));
    };
    // The last byte the anchor can start at.
    const std::size_t starts = size >= anchor.length ? size - anchor.length + 1 : 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    constexpr std::size_t kWidth = 16;
    const std::size_t shift = pair ? 1 : 0;
    if (anchor.first.size() <= 2 && anchor.second.size() <= 2) {
        // Each of at most two bytes in both of its forms, as the exact search and most folded
        // queries have them.
        const __m128i a1 = _mm_set1_epi8(anchor.first.front());
        const __m128i a2 = _mm_set1_epi8(anchor.first.back());
        const __m128i b1 = _mm_set1_epi8(pair ? anchor.second.front() : anchor.first.front());
        const __m128i b2 = _mm_set1_epi8(pair ? anchor.second.back() : anchor.first.back());
        for (; at + kWidth + shift <= size; at += kWidth) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + shift));
            const __m128i hit = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a1), _mm_cmpeq_epi8(x, a2)),
                                              _mm_or_si128(_mm_cmpeq_epi8(y, b1), _mm_cmpeq_epi8(y, b2)));
            for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit)); bits != 0; bits &= bits - 1)
                lineAt(at + static_cast<std::size_t>(std::countr_zero(bits)));
        }
    } else {
        // Letters with diacritics among the forms: each set of forms compared byte by byte.
        // Every byte spread over a register once (a letter has at most a dozen forms).
        struct Spread {
            __m128i each[32];
            std::size_t count = 0;
        };
        auto spread = [](const std::string& forms) {
            Spread out;
            for (char c : forms) {
                if (out.count < std::size(out.each))
                    out.each[out.count++] = _mm_set1_epi8(c);
            }
            return out;
        };
        const Spread firstForms = spread(anchor.first);
        const Spread secondForms = spread(anchor.second);
        auto anyOf = [](const Spread& forms, __m128i x) {
            __m128i found = _mm_setzero_si128();
            for (std::size_t k = 0; k < forms.count; ++k)
                found = _mm_or_si128(found, _mm_cmpeq_epi8(x, forms.each[k]));
            return found;
        };
        for (; at + kWidth + shift <= size; at += kWidth) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            __m128i hit = anyOf(firstForms, x);
            if (pair && _mm_movemask_epi8(hit) != 0)
                hit = _mm_and_si128(
                    hit,
                    anyOf(secondForms, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1))));
            for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit)); bits != 0; bits &= bits - 1)
                lineAt(at + static_cast<std::size_t>(std::countr_zero(bits)));
        }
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
// read error are kept). The titles are folded in the file's encoding when it is given. Else a title
// is matched in both, and only when they disagree on a line is the encoding found in the file: a
// query that is no letter with diacritics seldom needs it.
bool SearchFile(LineReader& reader, const std::string& path, const SearchMatcher& matcher,
                const TextEncoding* encoding, FileHits& hits) {
    // Taken first: a file that changes while it is read no longer has it, and its hits are then
    // not read from lines that may have moved.
    ReadStamp(path, hits.stamp);
    if (!OpenListFile(reader, path))
        return reader.IsOpen() && !reader.Failed(); // a file that ends within its header is read
    const bool both = encoding == nullptr && !matcher.Exact();
    const TextEncoding given = encoding != nullptr ? *encoding : TextEncoding::Windows1250;
    std::vector<char> onlyIn; // by hit when both: 0 a hit in both, else 1 + the encoding it is one in
    std::string_view block;
    std::uint64_t blockOffset = 0;
    std::string scratch;
    while (reader.NextBlock(block, blockOffset)) {
        ForEachLineThatMayHold(block, matcher.LineAnchor(), [&](std::string_view line) {
            const SongLineFields fields(line);
            std::string_view title;
            if (!fields.RawTitle(title))
                return;
            const bool hit = matcher.Matches(title, given, scratch);
            const bool other =
                both && HasNonAscii(title) ? matcher.Matches(title, TextEncoding::Utf8, scratch) : hit;
            if (!hit && !other)
                return;
            if (both)
                onlyIn.push_back(
                    hit == other ? 0
                                 : static_cast<char>(1 + static_cast<int>(hit ? given : TextEncoding::Utf8)));
            hits.offset.push_back(blockOffset + static_cast<std::uint64_t>(line.data() - block.data()));
            hits.sizeMb.push_back(SizeToMB(fields.Field(kSizeBytes)));
        });
    }
    if (std::any_of(onlyIn.begin(), onlyIn.end(), [](char c) { return c != 0; })) {
        const char kept = static_cast<char>(1 + static_cast<int>(DetectFileEncoding(path)));
        std::size_t to = 0;
        for (std::size_t h = 0; h < onlyIn.size(); ++h) {
            if (onlyIn[h] != 0 && onlyIn[h] != kept)
                continue;
            hits.offset[to] = hits.offset[h];
            hits.sizeMb[to] = hits.sizeMb[h];
            ++to;
        }
        hits.offset.resize(to);
        hits.sizeMb.resize(to);
    }
    return !reader.Failed();
}

} // namespace

void SearchSongs(const ListFiles& files, const SearchQuery& query, const std::vector<TextEncoding>* encodings,
                 SongResults& results, std::vector<std::size_t>* unreadable, std::size_t threads) {
    results.Clear();
    const SearchMatcher matcher(query);
    // The files are searched on the threads, each taking the next file not taken yet; every file's
    // hits are kept apart and joined in file order at the end.
    const std::size_t count = files.Count();
    std::vector<FileHits> found(count);
    std::vector<char> readable(count, 1);
    std::atomic<std::size_t> next{0};
    RunOnThreads(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1)), [&](std::size_t) {
        LineReader reader(LineReader::kCacheSizedBuffer);
        for (std::size_t f = next++; f < count; f = next++) {
            const TextEncoding* encoding =
                encodings != nullptr && f < encodings->size() ? &(*encodings)[f] : nullptr;
            readable[f] = SearchFile(reader, files[f].path, matcher, encoding, found[f]) ? 1 : 0;
        }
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

void SearchSongs(const ListFiles& files, std::string_view query, SongResults& results,
                 std::vector<std::size_t>* unreadable, std::size_t threads) {
    SearchSongs(files, SearchQuery{std::string(query), TextEncoding::Windows1250, true}, nullptr, results,
                unreadable, threads);
}

} // namespace zv
