#include "ui/SongModel.h"

#include "document/CPesnarikDoc.h"
#include "ui/TextCodec.h"

namespace zv {

SongModel::SongModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent)
    : PaneModel({QStringLiteral("Pesma"), QStringLiteral("Velicina"), QStringLiteral("Vreme")},
                QColor(0, 0, 238), parent),
      doc_(doc), codec_(codec) {}

QString SongModel::WidestText(int column) const {
    switch (column) {
    case kSize:
        return QStringLiteral("000.00 MB");
    case kDuration:
        return QStringLiteral("00:00");
    default:
        return {};
    }
}

int SongModel::RowCount() const {
    return doc_.Songs().Count();
}

QString SongModel::Text(int row, int column) const {
    SongRow song;
    if (!doc_.SongRowAt(row, song)) {
        // Its offset may now stand in another song's line: nothing of it is shown as a song.
        return column == kTitle ? ChangedListText() : QString();
    }
    // Decoded as the list file the song stands in.
    const std::int32_t file = doc_.Songs().fileNumber[static_cast<std::size_t>(row)];
    switch (column) {
    case kTitle:
        return codec_.Show(song.shownTitle, file);
    case kSize:
        return codec_.Show(song.sizeText, file);
    case kDuration:
        return codec_.Show(song.duration, file);
    default:
        return {};
    }
}

} // namespace zv
