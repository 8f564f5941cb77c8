#pragma once

#include "ui/PaneModel.h"

#include <QCache>
#include <array>

namespace zv {

class CPesnarikDoc;
class TextCodec;

// The song pane's rows: the document's song list, in the columns "Pesma", "Velicina", "Vreme".
// The list holds where each song's line stands; a row's texts are read from the line when the
// row is first shown and kept for the rows shown lately.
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
    void Refresh() override;
    int RowCount() const override;
    QString Text(int row, int column) const override;

private:
    using RowTexts = std::array<QString, 3>;

    const CPesnarikDoc& doc_;
    const TextCodec& codec_;
    // The texts of the rows shown lately: more than a tall pane shows, so that painting and
    // scrolling by a few rows read no line twice.
    mutable QCache<int, RowTexts> shown_{512};
};

} // namespace zv
