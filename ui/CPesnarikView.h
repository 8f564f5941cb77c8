#pragma once

#include "document/DocumentWindow.h"
#include "ui/ListPaneView.h"

namespace zv {

class CPesnarikDoc;
class SelectionModel;
class TextCodec;

// The selection pane: one row per selection entry, performer and title, in red. Marked rows are
// removed with Delete or the context menu; a comparison highlights rows by marking them.
class CPesnarikView final : public ListPaneView, public ISelectionPane {
    Q_OBJECT
public:
    CPesnarikView(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
                  const std::vector<int>& widths, QWidget* parent = nullptr);

    void SelectionRowInserted(int row) override;
    void SelectionRowRemoved(int row) override;
    void SelectionRowsReset() override;
    void RepaintSelectionPane() override;
    std::vector<int> MarkedSelectionRows() const override { return MarkedRows(); }
    void ClearHighlights() override;
    void HighlightRow(int row) override;

protected:
    void OnDeleteReleased() override;

private:
    CommandRouter& router_;
    SelectionModel* rows_;
};

} // namespace zv
