/*
 * Keeps the selection pane in step with the document, one row at a time where the counts allow it
 * and by a full reset otherwise.
 */
#include "ui/SelectionModel.h"

#include "document/CPesnarikDoc.h"
#include "ui/TextCodec.h"

namespace zv {

SelectionModel::SelectionModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent)
    : PaneModel({QStringLiteral("Naziv izvodjaca"), QStringLiteral("Naziv pesme")}, QColor(255, 51, 0),
                parent),
      doc_(doc), codec_(codec), rows_(doc.SelectionEntries().Count()) {}

void SelectionModel::RowInserted(int row) {
    // A row the document does not hold (or a position past the end) is taken at a reset.
    if (row < 0 || row > rows_ || rows_ >= doc_.SelectionEntries().Count()) {
        Reset();
        return;
    }
    // Say X was inserted at row 1 of A, B, C: the document already holds A, X, B, C, so old row 1
    // is read from entry 2 and still shows B.
    shiftFrom_ = row;
    shift_ = 1;
    beginInsertRows(QModelIndex(), row, row);
    shiftFrom_ = -1;
    ++rows_;
    endInsertRows();
}

void SelectionModel::RowRemoved(int row) {
    if (row < 0 || row >= rows_ || rows_ <= doc_.SelectionEntries().Count()) {
        Reset();
        return;
    }
    // After B is removed from A, B, C, old row 2 is read from entry 1 and still shows C.
    shiftFrom_ = row + 1;
    shift_ = -1;
    beginRemoveRows(QModelIndex(), row, row);
    shiftFrom_ = -1;
    --rows_;
    endRemoveRows();
}

void SelectionModel::Refresh() {
    rows_ = doc_.SelectionEntries().Count();
}

QString SelectionModel::Text(int row, int column) const {
    const Selection& entries = doc_.SelectionEntries();
    int entry = (shiftFrom_ >= 0 && row >= shiftFrom_) ? row + shift_ : row;
    // A last row being removed has no entry any more and reads as empty.
    if (entry < 0 || entry >= entries.Count())
        return {};
    return codec_.Show(column == kPerformer ? entries.Performer(entry) : entries.Title(entry));
}

} // namespace zv
