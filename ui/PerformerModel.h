#pragma once

#include "ui/PaneModel.h"

namespace zv {

class CPesnarikDoc;
class TextCodec;

// The performer pane's rows: a list file's entries or the performer-search results, as the
// document lists them.
class PerformerModel final : public PaneModel {
    Q_OBJECT
public:
    PerformerModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent = nullptr);

protected:
    int RowCount() const override;
    QString Text(int row, int column) const override;

private:
    const CPesnarikDoc& doc_;
    const TextCodec& codec_;
};

} // namespace zv
