#pragma once

#include "ui/PaneModel.h"

namespace zv {

class CPesnarikDoc;
class TextCodec;

// The song pane's rows: the document's song list, in the columns "Pesma", "Velicina", "Vreme".
class SongModel final : public PaneModel {
    Q_OBJECT
public:
    enum Column { kTitle, kSize, kDuration };

    SongModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent = nullptr);

protected:
    int RowCount() const override;
    QString Text(int row, int column) const override;

private:
    const CPesnarikDoc& doc_;
    const TextCodec& codec_;
};

} // namespace zv
