#include "ui/ListPaneView.h"

#include "document/CPesnarikDoc.h"
#include "ui/CommandRouter.h"
#include "ui/PaneDrag.h"
#include "ui/PaneModel.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>

namespace zv {

namespace {

bool IsEditingKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Undo);
}

} // namespace

ListPaneView::ListPaneView(PaneModel* model, const std::vector<int>& widths, QWidget* parent)
    : QTreeView(parent), model_(model) {
    model_->setParent(this);
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true); // no pass over all rows to measure them
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setContextMenuPolicy(Qt::PreventContextMenu); // the menu comes on the right-button release
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t c = 0; c < widths.size(); ++c)
        setColumnWidth(static_cast<int>(c), widths[c]);

    // The marking stays as visible as with focus when another pane is active.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
}

QAction* ListPaneView::MakeContextMenu(CommandRouter& router, const QString& title, CommandId id) {
    contextMenu_ = new QMenu(title, this);
    const CommandInfo& info = InfoOf(id);
    QAction* action = contextMenu_->addAction(Latin1(info.menuText));
    action->setObjectName(Latin1(info.name));
    router.Register(id, action);
    return action;
}

std::vector<int> ListPaneView::MarkedRows() const {
    std::vector<int> rows;
    const QModelIndexList marked = selectionModel()->selectedRows();
    rows.reserve(static_cast<std::size_t>(marked.size()));
    for (const QModelIndex& index : marked)
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListPaneView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept(); // the marking does not change
        return;
    }
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid()) {
        // Started in an empty part: the rectangle marks the rows it touches.
        if (band_ == nullptr)
            band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
        bandOrigin_ = event->position().toPoint();
        band_->setGeometry(QRect(bandOrigin_, QSize()));
        band_->show();
    }
}

void ListPaneView::mouseMoveEvent(QMouseEvent* event) {
    if (band_ != nullptr && band_->isVisible())
        band_->setGeometry(QRect(bandOrigin_, event->position().toPoint()).normalized());
    QTreeView::mouseMoveEvent(event);
}

void ListPaneView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        if (!MarkedRows().empty())
            ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    QTreeView::mouseReleaseEvent(event);
    if (band_ != nullptr)
        band_->hide();
    if (event->button() == Qt::LeftButton)
        OnClick();
}

void ListPaneView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
    OnDoubleClick();
}

bool ListPaneView::event(QEvent* event) {
    // The editing keys belong to the window, which does nothing with them; the list would copy.
    if (event->type() == QEvent::ShortcutOverride && IsEditingKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QTreeView::event(event);
}

void ListPaneView::keyPressEvent(QKeyEvent* event) {
    if (IsEditingKey(event)) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        OnNavigationKey();
        break;
    default:
        break;
    }
}

void ListPaneView::keyReleaseEvent(QKeyEvent* event) {
    QTreeView::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnEnterReleased();
    else if (event->key() == Qt::Key_Delete)
        OnDeleteReleased();
}

void ListPaneView::TakePartInDrags(CPesnarikDoc& doc, int pane, bool dropTarget) {
    dragDoc_ = &doc;
    dragPane_ = pane;
    setDragEnabled(true);
    setDropIndicatorShown(false);
    setAcceptDrops(dropTarget);
    viewport()->setAcceptDrops(dropTarget);
}

QMimeData* ListPaneView::BeginDrag() {
    if (dragDoc_ == nullptr)
        return nullptr;
    dragDoc_->BeginDrag(dragPane_);
    return MakePaneDragData(dragPane_);
}

void ListPaneView::startDrag(Qt::DropActions) {
    QMimeData* data = BeginDrag();
    if (data == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The drop decides what happens; the source removes nothing afterwards.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::LinkAction);
}

int ListPaneView::AcceptDrag(QDropEvent* event) {
    if (!acceptDrops()) {
        event->ignore();
        return kNoPane;
    }
    return AcceptPaneDrag(event);
}

void ListPaneView::dragEnterEvent(QDragEnterEvent* event) {
    AcceptDrag(event);
}

void ListPaneView::dragMoveEvent(QDragMoveEvent* event) {
    QTreeView::dragMoveEvent(event); // scrolls near the edges
    AcceptDrag(event);
}

void ListPaneView::dropEvent(QDropEvent* event) {
    stopAutoScroll();
    setState(NoState);
    int source = AcceptDrag(event);
    if (source == kNoPane)
        return;
    const QPoint point = event->position().toPoint();
    QMetaObject::invokeMethod(
        this, [this, source, point] { OnPaneDrop(source, point); }, Qt::QueuedConnection);
}

void ListPaneView::OnPaneDrop(int, const QPoint&) {}

void ListPaneView::ShowContextMenu(const QPoint& globalPos) {
    if (contextMenu_ == nullptr)
        return;
    // Centred horizontally on the pointer.
    int half = contextMenu_->sizeHint().width() / 2;
    contextMenu_->popup(globalPos - QPoint(half, 0));
}

} // namespace zv
