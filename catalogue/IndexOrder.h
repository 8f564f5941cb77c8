#pragma once
// The two orders of the catalogue index. Both reproduce, entry for entry, the order that the
// program's exchange sort leaves (for each position i, for each j after i, exchange when out of
// order), including its order among equal keys, which the performer pane shows; they reach it in
// O(n log n) instead of n²/2 comparisons and move every entry once. When the memory runs out on the
// way, the index stays as it was.

#include "catalogue/CatalogueIndex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// Ascending by performer, compared as unsigned bytes; then, within every block of equal names,
// the run openers (startsRun 1) are brought to the front by the run-opener pass. The work is shared
// out over up to `threads` threads (the calling one among them); the order is the same for any number.
void SortIndexByName(CatalogueIndex& index, std::size_t threads = 1);

// Descending by recency code, compared with A-Z folded to a-z: the most recent code first. Threads
// as above.
void SortIndexByRecency(CatalogueIndex& index, std::size_t threads = 1);

// The order in which the exchange sort leaves texts compared as unsigned bytes, ascending: element
// t is the position of the text that ends at t. The name order above is this order of the names
// followed by the run-opener pass.
std::vector<std::int32_t> ExchangeSortOrder(const std::vector<std::string>& texts);

// The same two orders computed step by step, exchange by exchange, with about n²/2 comparisons:
// the definition the fast functions are checked and measured against. Too slow for a catalogue.
void ExchangeSortIndexByName(CatalogueIndex& index);
void ExchangeSortIndexByRecency(CatalogueIndex& index);

} // namespace zv
