#pragma once

#include "ui/PaneModel.h"

namespace zv {

class CPesnarikDoc;
class TextCodec;

// The song pane's rows: the document's song list, in the columns "Pesma", "Velicina", "Vreme".
// The list holds where each song's line stands; a row's texts are read from its line when the
// row is shown.
class SongModel final : public PaneModel {
    Q_OBJECT
public:
    enum Column { kTitle, kSize, kDuration };

    SongModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent = nullptr);

    QString WidestText(int column) const override;
    // What a row shows whose list file changed since the program started.
    static QString ChangedListText() {
        return QStringLiteral("Lista je promenjena posle pokretanja programa");
    }

protected:
    int RowCount() const override;
    QString Text(int row, int column) const override;

private:
    const CPesnarikDoc& doc_;
    const TextCodec& codec_;
};

} // namespace zv
