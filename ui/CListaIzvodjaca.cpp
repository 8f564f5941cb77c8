#include "ui/CListaIzvodjaca.h"

#include "document/CPesnarikDoc.h"
#include "ui/CommandRouter.h"
#include "ui/PerformerModel.h"

namespace zv {

CListaIzvodjaca::CListaIzvodjaca(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
                                 const std::vector<int>& widths, QWidget* parent)
    : ListPaneView(new PerformerModel(doc, codec), widths, parent), doc_(doc), router_(router) {
    setObjectName(QStringLiteral("CListaIzvodjaca"));
    MakeContextMenu(router, QStringLiteral("Ubacivanje"), ID_CTX_ADD_PERFORMERS);
    // Performers are dragged to the other panes; nothing is dropped here.
    TakePartInDrags(doc, kPerformerPane, false);
}

void CListaIzvodjaca::PerformerRowsReset() {
    Model()->Reset();
    ShowFirstRow();
}

void CListaIzvodjaca::OnClick() {
    doc_.RunCommand([this] { doc_.ShowPerformerSongs(); });
}

void CListaIzvodjaca::OnDoubleClick() {
    // A double click on an empty part marks no performer; the songs still shown from an earlier
    // one must not go into the selection then.
    if (MarkedRows().empty())
        return;
    // The performer's songs, all of them into the selection.
    doc_.RunCommand([this] { doc_.ShowPerformerSongs(); });
    router_.Run(ID_ADD_ALL);
}

void CListaIzvodjaca::OnNavigationKey() {
    doc_.RunCommand([this] { doc_.ShowPerformerSongs(); });
}

void CListaIzvodjaca::OnEnterReleased() {
    router_.Run(ID_CTX_ADD_PERFORMERS);
}

} // namespace zv
