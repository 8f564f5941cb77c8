#pragma once
// What the three panes share: a list in report mode over a model of our own, whole rows marked,
// several rows marked with Shift and Ctrl or with a rectangle drawn from an empty part, the
// marking shown also without focus, no sorting by the header, a right-button press that leaves
// the marking alone and a context menu on release when rows are marked.

#include "ui/Commands.h"

#include <QTreeView>
#include <vector>

class QAction;
class QMenu;
class QRubberBand;

namespace zv {

class CommandRouter;
class PaneModel;

class ListPaneView : public QTreeView {
    Q_OBJECT
public:
    // widths: the column widths in pixels, one per model column.
    ListPaneView(PaneModel* model, const std::vector<int>& widths, QWidget* parent = nullptr);

    PaneModel* Model() const { return model_; }
    // The marked rows, ascending.
    std::vector<int> MarkedRows() const;
    // The context menu shown on a right-button release; null for none.
    QMenu* ContextMenu() const { return contextMenu_; }

protected:
    // Gives the pane its context menu: one item that runs the command.
    QAction* MakeContextMenu(CommandRouter& router, const QString& title, CommandId id);

    // Hooks of the panes; the defaults do nothing.
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    // After an arrow, Home, End, Page Up or Page Down moved the marking.
    virtual void OnNavigationKey() {}
    virtual void OnEnterReleased() {}
    virtual void OnDeleteReleased() {}

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ShowContextMenu(const QPoint& globalPos);

    PaneModel* model_;
    QMenu* contextMenu_ = nullptr;
    QRubberBand* band_ = nullptr;
    QPoint bandOrigin_;
};

} // namespace zv
