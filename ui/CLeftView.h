#pragma once

#include "document/DocumentWindow.h"
#include "ui/ListPaneView.h"

namespace zv {

class CPesnarikDoc;
class TextCodec;

// The song pane: the songs of the chosen performer or the results of a song search, in dark blue.
// A click only marks rows; a double click, Enter and the context menu add the marked songs.
class CLeftView final : public ListPaneView, public ISongPane {
    Q_OBJECT
public:
    CLeftView(CPesnarikDoc& doc, const TextCodec& codec, CommandRouter& router,
              const std::vector<int>& widths, QWidget* parent = nullptr);

    void SongRowsReset() override;
    RowRanges MarkedSongRanges() const override { return MarkedRanges(); }
    std::vector<int> MarkedSongRows() const { return MarkedRows(); }

protected:
    void OnDoubleClick() override;
    void OnEnterReleased() override;
    // Performers dropped here show the first marked performer's songs.
    void OnPaneDrop(int source, const QPoint& point) override;

private:
    CPesnarikDoc& doc_;
    CommandRouter& router_;
};

} // namespace zv
