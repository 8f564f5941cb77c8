#include "ui/CLeftView.h"

#include "ui/CommandRouter.h"
#include "ui/SongModel.h"

namespace zv {

CLeftView::CLeftView(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
                     const std::vector<int>& widths, QWidget* parent)
    : ListPaneView(new SongModel(doc, codec), widths, parent), router_(router) {
    setObjectName(QStringLiteral("CLeftView"));
    MakeContextMenu(router, QStringLiteral("Ubacivanje"), ID_CTX_ADD_MARKED);
}

void CLeftView::SongRowsReset() {
    Model()->Reset();
}

void CLeftView::OnDoubleClick() {
    router_.Run(ID_CTX_ADD_MARKED);
}

void CLeftView::OnEnterReleased() {
    router_.Run(ID_CTX_ADD_MARKED);
}

} // namespace zv
