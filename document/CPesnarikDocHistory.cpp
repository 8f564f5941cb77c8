// The document's history of selection edits: recording an add, taking steps back and forward, and
// keeping the window's "Ponisti" and "Ponovi" in step with it.

#include "document/CPesnarikDoc.h"

namespace zv {

void CPesnarikDoc::ClearHistory(bool modified) {
    history_.Clear(modified);
    // An add under way goes on from the selection as it is now: what it added before a save or a
    // new selection is no longer its to take back.
    if (addFrom_ >= 0) {
        addFrom_ = selection_.Count();
        addBefore_ = selection_.Totals();
    }
    HistoryChanged();
}

void CPesnarikDoc::HistoryChanged() {
    frame_->SelectionHistoryChanged(history_.CanUndo(), history_.CanRedo());
}

void CPesnarikDoc::BeginAddStep() {
    addFrom_ = selection_.Count();
    addBefore_ = selection_.Totals();
}

void CPesnarikDoc::RecordOrder(std::vector<std::int32_t> order) {
    // An order that leaves every entry where it was is no edit to take back.
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != static_cast<std::int32_t>(i);
    if (moved)
        history_.RecordReordered(selection_, std::move(order));
    HistoryChanged();
}

void CPesnarikDoc::Undo() {
    StepHistory(&SelectionHistory::Undo);
}

void CPesnarikDoc::Redo() {
    StepHistory(&SelectionHistory::Redo);
}

void CPesnarikDoc::StepHistory(bool (SelectionHistory::*step)(Selection&)) {
    if ((history_.*step)(selection_)) {
        modified_ = history_.Modified();
        lastAddedRow_ = -1;
        selectionPane_->SelectionRowsRearranged();
        selectionPane_->RepaintSelectionPane();
        UpdateSelectionStatus();
    }
    HistoryChanged();
}

} // namespace zv
