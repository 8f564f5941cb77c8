#include "ui/CPesnarikView.h"

#include "document/CPesnarikDoc.h"
#include "ui/CommandRouter.h"
#include "ui/SelectionModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace zv {

CPesnarikView::CPesnarikView(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
                             const std::vector<int>& widths, QWidget* parent)
    : ListPaneView(new SelectionModel(doc, codec), widths, parent), doc_(doc), router_(router),
      rows_(static_cast<SelectionModel*>(Model())) {
    setObjectName(QStringLiteral("CPesnarikView"));
    MakeContextMenu(router, QStringLiteral("Brisanje"), ID_CTX_REMOVE_MARKED);
    TakePartInDrags(doc, kSelectionPane, true);
}

void CPesnarikView::SelectionRowInserted(int row) {
    rows_->RowInserted(row);
}

void CPesnarikView::SelectionRowRemoved(int row) {
    rows_->RowRemoved(row);
}

void CPesnarikView::SelectionRowsReset() {
    rows_->Reset();
    ShowFirstRow();
    viewport()->repaint();
}

void CPesnarikView::SelectionRowsRearranged() {
    rows_->Reset(); // the pane stays where it stands
    viewport()->repaint();
}

void CPesnarikView::RepaintSelectionPane() {
    viewport()->update();
}

void CPesnarikView::ShowSelectionRow(int row) {
    QModelIndex index = rows_->index(row, 0);
    if (!index.isValid())
        return;
    // The rows just inserted are laid out first, so that the scroll bar reaches them.
    executeDelayedItemsLayout();
    updateGeometries();
    scrollTo(index);
}

void CPesnarikView::ClearHighlights() {
    clearSelection();
}

void CPesnarikView::HighlightRow(int row) {
    QModelIndex index = rows_->index(row, 0);
    if (index.isValid())
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CPesnarikView::HighlightRows(const RowRanges& rows) {
    // One change of the marking for all rows: row by row, every change is merged with all ranges
    // marked so far and repaints, which takes seconds for thousands of rows.
    QItemSelection highlight;
    const int count = rows_->rowCount();
    for (const RowRange& range : rows) {
        const int first = std::max(range.first, 0);
        const int last = std::min(range.last, count - 1);
        if (first <= last)
            highlight.append(QItemSelectionRange(rows_->index(first, 0), rows_->index(last, 0)));
    }
    selectionModel()->select(highlight, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CPesnarikView::OnDeleteReleased() {
    router_.Run(ID_CTX_REMOVE_MARKED);
}

int CPesnarikView::DropRowFromPoint(const QPoint& point) const {
    const int count = rows_->rowCount();
    if (count == 0)
        return -1;
    // Rows stand edge to edge: a row spans from its top to the next row's top, and a point on
    // that shared edge lies strictly inside neither.
    const int y = point.y();
    const QModelIndex hit = indexAt(QPoint(std::max(0, horizontalHeader()->sectionViewportPosition(0)), y));
    if (hit.isValid() && visualRect(hit).top() < y)
        return hit.row();
    const QRect last = visualRect(rows_->index(count - 1, 0));
    return y >= last.top() + last.height() ? count - 1 : 0;
}

void CPesnarikView::OnPaneDrop(int source, const QPoint& point) {
    const int row = DropRowFromPoint(point);
    doc_.RunCommand([&] { doc_.Drop(source, kSelectionPane, row); });
}

} // namespace zv
