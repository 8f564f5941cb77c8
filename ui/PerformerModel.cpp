/*
 * Supplies the performer pane's rows straight from the document and keeps no copy or count, so the
 * pane must be reset whenever the document switches between a list and search results.
 */
#include "ui/PerformerModel.h"

#include "document/CPesnarikDoc.h"
#include "ui/TextCodec.h"

namespace zv {

// With no colour given, the view draws the names in its own text colour.
PerformerModel::PerformerModel(const CPesnarikDoc& doc, const TextCodec& codec, QObject* parent)
    : PaneModel({QStringLiteral("Izvodjac-kompilacija")}, std::nullopt, parent), doc_(doc), codec_(codec) {}

int PerformerModel::RowCount() const {
    return doc_.PerformerRowCount();
}

QString PerformerModel::Text(int row, int) const {
    // The name is decoded as the list file it comes from.
    std::int32_t file = doc_.PerformerSearchShown() ? doc_.FoundPerformers()[row].fileNumber
                                                    : doc_.Index().fileNumber[doc_.PerformerRowEntry(row)];
    return codec_.Show(doc_.PerformerRowText(row), file);
}

} // namespace zv
