#include "ui/SongModel.h"

#include "document/CPesnarikDoc.h"
#include "ui/TextCodec.h"

namespace zv {

SongModel::SongModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent)
    : PaneModel({QStringLiteral("Pesma"), QStringLiteral("Velicina"), QStringLiteral("Vreme")},
                QColor(0, 0, 238), parent),
      doc_(doc), codec_(codec) {}

int SongModel::RowCount() const {
    return doc_.Songs().Count();
}

QString SongModel::Text(int row, int column) const {
    const SongList& songs = doc_.Songs();
    auto r = static_cast<std::size_t>(row);
    switch (column) {
    case kTitle:
        return codec_.Show(songs.title[r]);
    case kSize:
        return codec_.Show(songs.sizeText[r]);
    case kDuration:
        return codec_.Show(songs.duration[r]);
    default:
        return {};
    }
}

} // namespace zv
