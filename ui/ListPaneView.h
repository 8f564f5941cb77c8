#pragma once
// What the three panes share: a list in report mode over a model of our own, whole rows marked,
// several rows marked with Shift and Ctrl or with a rectangle drawn from an empty part, the
// marking shown also without focus, no sorting by the header, a right-button press that leaves
// the marking alone and a context menu on release when rows are marked. The columns share the
// pane's width until the user sizes one, and rows are tall enough for the accents of capitals.

#include "document/DocumentWindow.h"
#include "ui/Commands.h"

#include <QTableView>
#include <vector>

class QAction;
class QMenu;
class QMimeData;
class QRubberBand;

namespace zv {

class CommandRouter;
class CPesnarikDoc;
class PaneModel;

class ListPaneView : public QTableView {
    Q_OBJECT
public:
    // widths: the column widths in pixels, one per model column; the columns share the pane's
    // width in these proportions.
    ListPaneView(PaneModel* model, const std::vector<int>& widths, QWidget* parent = nullptr);

    PaneModel* Model() const { return model_; }
    // The marked rows as ranges, read from the marking without a pass over its rows.
    RowRanges MarkedRanges() const;
    // The marked rows, ascending.
    std::vector<int> MarkedRows() const;
    // Shows the first row: the rows were all replaced.
    void ShowFirstRow();
    // The context menu shown on a right-button release; null for none.
    QMenu* ContextMenu() const { return contextMenu_; }

    // What a drag from this pane starts with: the document records the pane as the drag's source,
    // and the data that travels with the drag is returned (the caller owns it). Null for a pane
    // that starts no drags.
    QMimeData* BeginDrag();

protected:
    // Gives the pane its context menu: one item that runs the command.
    QAction* MakeContextMenu(CommandRouter& router, const QString& title, CommandId id);

    // Drags from the pane name it (pane: its DragPane code). A drop target takes the drops of
    // drags from our panes with the link cursor and hands them to OnPaneDrop; over a pane that is
    // no target the cursor shows that nothing can be dropped.
    void TakePartInDrags(CPesnarikDoc& doc, int pane, bool dropTarget);
    // A drop of a drag from one of our panes (source: its code), point in viewport coordinates.
    // Runs once the drag has ended, so that the questions it may ask are not asked mid-drag.
    virtual void OnPaneDrop(int source, const QPoint& point);

    // Hooks of the panes; the defaults do nothing.
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    // After an arrow, Home, End, Page Up or Page Down moved the marking.
    virtual void OnNavigationKey() {}
    virtual void OnEnterReleased() {}
    virtual void OnDeleteReleased() {}

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The keys move between rows: Home and End to the first and the last, not along columns.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A rectangle marks every row it touches, also one drawn from an empty part below the rows.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowContextMenu(const QPoint& globalPos);
    // Gives the columns the viewport's width, each at least as wide as its header and its texts
    // need, unless the user sized a column.
    void FitColumns();
    // Rows as tall as the font and the accents of its capitals need.
    void FitRows();
    // The source pane of a drag that may be dropped here, the event accepted or ignored to match.
    int AcceptDrag(QDropEvent* event);

    PaneModel* model_;
    std::vector<int> proportions_;
    bool fitting_ = false;
    bool sizedByUser_ = false;
    // The key (Enter or Delete) whose press this pane received and whose release it waits for: a
    // release alone is the end of a press that went elsewhere (a dialog closed by it) and does
    // nothing here.
    int pressedKey_ = 0;
    QMenu* contextMenu_ = nullptr;
    QRubberBand* band_ = nullptr;
    QPoint bandOrigin_;
    CPesnarikDoc* dragDoc_ = nullptr;
    int dragPane_ = 0;
};

} // namespace zv
