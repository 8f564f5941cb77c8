#include "selection/SelectionSort.h"

#include "catalogue/CatalogueIndex.h"
#include "catalogue/IndexOrder.h"

#include <string>

namespace zv {

namespace {

// Performer and title as one text whose byte order is the order of the pairs: the performer with
// every NUL written as NUL 1, then NUL NUL (below anything the performer can go on with), then the
// title as it is.
std::string PairKey(const std::string& performer, const std::string& title) {
    std::string key;
    key.reserve(performer.size() + 2 + title.size());
    for (char c : performer) {
        key.push_back(c);
        if (c == '\0')
            key.push_back('\1');
    }
    key.push_back('\0');
    key.push_back('\0');
    key += title;
    return key;
}

} // namespace

std::vector<std::int32_t> SelectionSortOrder(const Selection& selection) {
    // The index's name order is the same exchange sort on byte-compared texts, reproduced exactly
    // in O(n log n); on the pair keys it orders the entries. Every entry counts as a run opener,
    // so the index's run-opener pass moves nothing, and the offset column carries the entry number.
    CatalogueIndex keys;
    for (std::int32_t i = 0; i < selection.Count(); ++i)
        keys.Append(PairKey(selection.Performer(i), selection.Title(i)), "", static_cast<std::uint64_t>(i), 0,
                    1);
    SortIndexByName(keys);
    std::vector<std::int32_t> order;
    order.reserve(keys.offset.size());
    for (std::uint64_t entry : keys.offset)
        order.push_back(static_cast<std::int32_t>(entry));
    return order;
}

} // namespace zv
