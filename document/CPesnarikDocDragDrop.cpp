// The document's side of drag and drop: which pane a drag started in, what a drop on the song
// pane or the selection pane does, and the moving of selection rows.

#include "document/CPesnarikDoc.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace zv {

namespace {

// The entry order after moving the flagged rows next to row d: order[i] is the entry that ends
// at position i. Each flagged row in turn is copied next to d (below it when it came from above,
// above it when it came from below) and its original taken out; copies are never moved again.
std::vector<std::int32_t> MovedOrder(std::vector<char> flags, std::int32_t d) {
    const auto n = static_cast<std::int32_t>(flags.size());
    std::vector<std::int32_t> order(flags.size());
    for (std::int32_t i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::int32_t j = 0;
    while (j < n) {
        if (flags[static_cast<std::size_t>(j)] == 0) {
            ++j;
            continue;
        }
        std::int32_t p = j > d ? d : d + 1;
        order.insert(order.begin() + p, order[static_cast<std::size_t>(j)]);
        flags.insert(flags.begin() + p, 0);
        if (j > d) {
            ++d;
            ++j;
        }
        order.erase(order.begin() + j);
        flags.erase(flags.begin() + j);
    }
    return order;
}

} // namespace

void CPesnarikDoc::BeginDrag(std::int32_t source) {
    dragSource_ = source;
}

void CPesnarikDoc::Drop(std::int32_t source, std::int32_t target, std::int32_t dropRow) {
    // Data that another program, or an older drag, put on the pointer says nothing about which
    // rows the user meant; acting on the last drag's source would add songs nobody dragged.
    if (source == kNoPane || source != dragSource_)
        return;
    if (target == kSelectionPane && source == kSelectionPane)
        MoveSelectedRows(dropRow);
    else
        HandleDrop(target);
}

void CPesnarikDoc::HandleDrop(std::int32_t target) {
    if (target == kSongPane && dragSource_ == kPerformerPane)
        ShowPerformerSongs();
    else if (target == kSelectionPane && dragSource_ == kPerformerPane)
        AddMarkedPerformers();
    else if (target == kSelectionPane && dragSource_ == kSongPane)
        AddMarkedSongs();
}

void CPesnarikDoc::MoveSelectedRows(std::int32_t dropRow) {
    const std::int32_t n = selection_.Count();
    if (dropRow < 0 || dropRow >= n)
        return;
    std::vector<char> flags(static_cast<std::size_t>(n), 0);
    bool any = false;
    ForEachRow(selectionPane_->MarkedSelectionRanges(), n, [&](int row) {
        flags[static_cast<std::size_t>(row)] = 1;
        any = true;
        return true;
    });
    if (!any)
        return;
    std::vector<std::int32_t> order = MovedOrder(std::move(flags), dropRow);
    selection_.Reorder(order);
    RecordOrder(std::move(order));
    // The new order is the user's and must reach the next save.
    modified_ = true;
    selectionPane_->SelectionRowsRearranged();
}

} // namespace zv
