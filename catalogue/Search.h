#pragma once
// Searching performers and songs across all list files by part of a name or title, without regard
// to the letter case of A-Z.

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

// Fills the results with the run-opening entries whose performer holds the query, in the present
// order of the index, across all list files.
void SearchPerformers(const CatalogueIndex& index, std::string_view query, PerformerResults& results);

// Fills the results with where the song lines of every list file whose title holds the query
// start, in file and line order, and with their total size. A line is looked at only where the
// query's first bytes occur in it, and then only its title field; only hits are split. The files
// are searched on up to `threads` threads (the calling one among them). The title is matched as it stands in
// the line, blanks included. Files that cannot be read are passed over (the hits read before a read error are
// kept); their numbers are added to `unreadable` when it is given. A file that merely ends early is no
// unreadable file.
void SearchSongs(const ListFiles& files, std::string_view query, SongResults& results,
                 std::vector<std::size_t>* unreadable = nullptr, std::size_t threads = 1);

} // namespace zv
