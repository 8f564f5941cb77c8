#pragma once

#include "selection/Selection.h"

#include <cstdint>
#include <vector>

namespace zv {

// The order in which the selection sort leaves the entries: ascending by performer and, for equal
// performers, by title, both compared as unsigned bytes (capital letters before small ones).
// Entries equal in both keep the order that the program's exchange sort (for each i, for each j
// after i, exchange when out of order) gives them, which is not their original order. Element i
// is the entry that goes to position i. O(n log n), so a large loaded selection sorts at once.
std::vector<std::int32_t> SelectionSortOrder(const Selection& selection);

} // namespace zv
