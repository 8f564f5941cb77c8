/*
 * Connects the song list to the program's commands: a double click or Enter runs the command the
 * context menu is built with, while a drop goes to the document.
 */
#include "ui/CLeftView.h"

#include "document/CPesnarikDoc.h"
#include "ui/CommandRouter.h"
#include "ui/SongModel.h"

namespace zv {

CLeftView::CLeftView(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
                     const std::vector<int>& widths, QWidget* parent)
    : ListPaneView(new SongModel(doc, codec), widths, parent), doc_(doc), router_(router) {
    setObjectName(QStringLiteral("CLeftView"));
    MakeContextMenu(router, QStringLiteral("Ubacivanje"), ID_CTX_ADD_MARKED);
    TakePartInDrags(doc, kSongPane, true);
}

// The model is reset before scrolling, so the first row shown belongs to the new songs.
void CLeftView::SongRowsReset() {
    Model()->Reset();
    ShowFirstRow();
}

void CLeftView::OnDoubleClick() {
    router_.Run(ID_CTX_ADD_MARKED);
}

void CLeftView::OnEnterReleased() {
    router_.Run(ID_CTX_ADD_MARKED);
}

void CLeftView::OnPaneDrop(int source, const QPoint&) {
    doc_.RunCommand([&] { doc_.Drop(source, kSongPane, 0); }); // where it lands plays no part
}

} // namespace zv
