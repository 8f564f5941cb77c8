#include "selection/SelectionSort.h"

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
    // The selection sort is the exchange sort on the pairs, which ExchangeSortOrder reproduces
    // exactly on texts that order as the pairs do.
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(selection.Count()));
    for (std::int32_t i = 0; i < selection.Count(); ++i)
        keys.push_back(PairKey(selection.Performer(i), selection.Title(i)));
    return ExchangeSortOrder(keys);
}

} // namespace zv
