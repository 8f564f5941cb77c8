#include "ui/CPesnarikView.h"

#include "ui/CommandRouter.h"
#include "ui/SelectionModel.h"

#include <QItemSelectionModel>

namespace zv {

CPesnarikView::CPesnarikView(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
                             const std::vector<int>& widths, QWidget* parent)
    : ListPaneView(new SelectionModel(doc, codec), widths, parent), router_(router),
      rows_(static_cast<SelectionModel*>(Model())) {
    setObjectName(QStringLiteral("CPesnarikView"));
    MakeContextMenu(router, QStringLiteral("Brisanje"), ID_CTX_REMOVE_MARKED);
}

void CPesnarikView::SelectionRowInserted(int row) {
    rows_->RowInserted(row);
}

void CPesnarikView::SelectionRowRemoved(int row) {
    rows_->RowRemoved(row);
}

void CPesnarikView::SelectionRowsReset() {
    rows_->Reset();
    viewport()->repaint();
}

void CPesnarikView::RepaintSelectionPane() {
    viewport()->update();
}

void CPesnarikView::ClearHighlights() {
    clearSelection();
}

void CPesnarikView::HighlightRow(int row) {
    QModelIndex index = rows_->index(row, 0);
    if (index.isValid())
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CPesnarikView::OnDeleteReleased() {
    router_.Run(ID_CTX_REMOVE_MARKED);
}

} // namespace zv
