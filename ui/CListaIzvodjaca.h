#pragma once

#include "document/DocumentWindow.h"
#include "ui/ListPaneView.h"

namespace zv {

class CPesnarikDoc;
class TextCodec;

// The performer pane: the performers and compilations of the chosen list file, or the results of
// a performer search. A click or a move with the keys shows the songs of the topmost marked row;
// a double click, Enter and the context menu add performers' songs to the selection.
class CListaIzvodjaca final : public ListPaneView, public IPerformerPane {
    Q_OBJECT
public:
    CListaIzvodjaca(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
                    const std::vector<int>& widths, QWidget* parent = nullptr);

    void PerformerRowsReset() override;
    std::vector<int> MarkedPerformerRows() const override { return MarkedRows(); }

protected:
    void OnClick() override;
    void OnDoubleClick() override;
    void OnNavigationKey() override;
    void OnEnterReleased() override;

private:
    CPesnarikDoc& doc_;
    CommandRouter& router_;
};

} // namespace zv
