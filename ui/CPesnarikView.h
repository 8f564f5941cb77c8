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
    void SelectionRowsRearranged() override;
    void RepaintSelectionPane() override;
    void ShowSelectionRow(int row) override;
    std::vector<int> MarkedSelectionRows() const override { return MarkedRows(); }
    RowRanges MarkedSelectionRanges() const override { return MarkedRanges(); }
    void ClearHighlights() override;
    void HighlightRow(int row) override;
    void HighlightRows(const RowRanges& rows) override;

    // The row a drop at this viewport point lands on: the row the point lies strictly inside;
    // below the last row the last row; above the first row or on the border between two rows
    // row 0.
    int DropRowFromPoint(const QPoint& point) const;

protected:
    void OnDeleteReleased() override;
    // Rows of this pane move to the row dropped on; performers and songs are added.
    void OnPaneDrop(int source, const QPoint& point) override;

private:
    CPesnarikDoc& doc_;
    CommandRouter& router_;
    SelectionModel* rows_;
};

} // namespace zv
