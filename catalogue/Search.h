#pragma once
// Searching performers and songs across all list files by part of a name or title: as users type
// (without regard to letter case and to the diacritics of Serbian Latin, see LetterFold.h), or
// exactly (without regard to the letter case of A-Z only).

#include "base/TextEncoding.h"
#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"
#include "catalogue/SearchResults.h"

#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Tells whether a query occurs in a text when both are folded (FoldAscii). The empty query occurs
// in every text.
class FoldedMatcher {
public:
    explicit FoldedMatcher(std::string_view query);
    bool Matches(std::string_view text) const;
    // The query folded.
    const std::string& Folded() const { return query_; }

private:
    std::string query_;   // folded
    char first_ = 0;      // first query byte, folded
    char firstOther_ = 0; // and the other byte that folds so (the same byte for most)
};

// A query as the user gave it.
struct SearchQuery {
    std::string text;                                  // its bytes
    TextEncoding encoding = TextEncoding::Windows1250; // the encoding they stand in
    bool exact = false; // matched with the letter case of A-Z folded only, every other byte as it is
};

// Tells whether a query occurs in a text. Every text that holds the query exactly (FoldedMatcher)
// holds it; unless the query is exact, so does every text that holds it once both are folded
// (FoldLetters), each in its own encoding.
class SearchMatcher {
public:
    explicit SearchMatcher(const SearchQuery& query);
    // `scratch` is the caller's buffer for the folded text.
    bool Matches(std::string_view text, TextEncoding encoding, std::string& scratch) const;

    // Bytes that every line holding a hit holds: none (every line may hold a hit), one of the bytes
    // `first`, or one of them followed by one of `second`.
    struct Anchor {
        std::size_t length = 0;
        std::string first, second;
    };
    const Anchor& LineAnchor() const { return anchor_; }
    bool Exact() const { return exact_; }

private:
    FoldedMatcher plain_;  // the query as it is
    FoldedMatcher folded_; // and folded, where that spells it otherwise
    bool exact_ = false;
    bool foldingAdds_ = false; // the folded query differs from the query folded by FoldAscii only
    Anchor anchor_;
};

// Fills the results with the run-opening entries whose performer holds the query, in the present
// order of the index, across all list files. An entry's text is folded in the encoding of its list
// file (by file number; Windows-1250 for a file without one).
void SearchPerformers(const CatalogueIndex& index, const SearchQuery& query,
                      const std::vector<TextEncoding>& encodings, PerformerResults& results);
// The exact search.
void SearchPerformers(const CatalogueIndex& index, std::string_view query, PerformerResults& results);

// Fills the results with where the song lines of every list file whose title holds the query
// start, in file and line order, and with their total size. A line is looked at only where the
// query's first bytes occur in it, and then only its title field; only hits are split. The files
// are searched on up to `threads` threads (the calling one among them). The title is matched as it stands in
// the line, blanks included. Files that cannot be read are passed over (the hits read before a read error are
// kept); their numbers are added to `unreadable` when it is given. A file that merely ends early is no
// unreadable file.
// A list file's titles are folded in its encoding, taken from `encodings` (by file number) when it
// is given; else a title is matched in both encodings, and the file's own is found in it only when
// they disagree on a line.
void SearchSongs(const ListFiles& files, const SearchQuery& query, const std::vector<TextEncoding>* encodings,
                 SongResults& results, std::vector<std::size_t>* unreadable = nullptr,
                 std::size_t threads = 1);
// The exact search.
void SearchSongs(const ListFiles& files, std::string_view query, SongResults& results,
                 std::vector<std::size_t>* unreadable = nullptr, std::size_t threads = 1);

} // namespace zv
