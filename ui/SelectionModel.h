#pragma once

#include "ui/PaneModel.h"

namespace zv {

class CPesnarikDoc;
class TextCodec;

// The selection pane's rows: the document's selection entries, in the columns "Naziv izvodjaca"
// and "Naziv pesme". The document changes an entry first and tells the pane afterwards, so the
// model keeps its own row count and moves it only inside the insert and remove notifications.
class SelectionModel final : public PaneModel {
    Q_OBJECT
public:
    enum Column { kPerformer, kTitle };

    SelectionModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent = nullptr);

    void RowInserted(int row);
    void RowRemoved(int row);

protected:
    void Refresh() override;
    int RowCount() const override { return rows_; }
    QString Text(int row, int column) const override;

private:
    const CPesnarikDoc& doc_;
    const TextCodec& codec_;
    int rows_ = 0;
    // While the views are told of a row about to come or go, the document already holds the new
    // entries; rows from shiftFrom_ on are read shift_ entries away so that they show the old state.
    int shiftFrom_ = -1;
    int shift_ = 0;
};

} // namespace zv
