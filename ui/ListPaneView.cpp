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
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace zv {

namespace {

bool IsEditingKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Undo);
}

// The height of a row: the font's, and room above and below the text for the accents of capitals
// (the caron of Š reaches above the ascent of common faces), which a row of the font's height
// cuts off under the header or the row above.
int RowHeight(const QFontMetrics& metrics) {
    const int accents = -metrics.tightBoundingRect(QStringLiteral(u"ŠČĆŽĐÁÖ")).top();
    return metrics.height() + 2 * (std::max(0, accents - metrics.ascent()) + 2);
}

} // namespace

ListPaneView::ListPaneView(PaneModel* model, const std::vector<int>& widths, QWidget* parent)
    : QTableView(parent), model_(model), proportions_(widths) {
    model_->setParent(this);
    setModel(model_);
    // A list of rows: no row numbers, no grid, one line a row, Tab to the next pane.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed); // no pass over all rows to measure them
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setContextMenuPolicy(Qt::PreventContextMenu); // the menu comes on the right-button release
    QHeaderView* columns = horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t c = 0; c < widths.size(); ++c)
        setColumnWidth(static_cast<int>(c), widths[c]);
    // From now on a column sized by anyone but FitColumns was sized by the user.
    connect(columns, &QHeaderView::sectionResized, this, [this] {
        if (!fitting_)
            sizedByUser_ = true;
    });
    FitRows();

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

RowRanges ListPaneView::MarkedRanges() const {
    std::vector<std::pair<int, int>> spans;
    const QItemSelection marked = selectionModel()->selection();
    spans.reserve(static_cast<std::size_t>(marked.size()));
    for (const QItemSelectionRange& range : marked)
        spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    RowRanges ranges;
    for (const auto& [top, bottom] : spans) {
        if (!ranges.empty() && top <= ranges.back().last + 1)
            ranges.back().last = std::max(ranges.back().last, bottom);
        else
            ranges.push_back({top, bottom});
    }
    return ranges;
}

std::vector<int> ListPaneView::MarkedRows() const {
    std::vector<int> rows;
    ForEachRow(MarkedRanges(), model_->rowCount(), [&rows](int row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

void ListPaneView::ShowFirstRow() {
    scrollToTop();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void ListPaneView::FitColumns() {
    const int columns = std::min(static_cast<int>(proportions_.size()), model_->columnCount());
    const int available = viewport()->width();
    if (sizedByUser_ || columns == 0 || available <= 0)
        return;
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += std::max(1, proportions_[static_cast<std::size_t>(c)]);
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int headerMargin =
        2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 2;
    auto least = [&](int c) {
        const QString title = model_->headerData(c, Qt::Horizontal).toString();
        return std::max(horizontalHeader()->fontMetrics().horizontalAdvance(title) + headerMargin,
                        fontMetrics().horizontalAdvance(model_->WidestText(c)) + textMargin);
    };
    // The columns after the first get their share; the first takes what is left.
    std::vector<int> widths(static_cast<std::size_t>(columns));
    int given = 0;
    for (int c = 1; c < columns; ++c) {
        widths[static_cast<std::size_t>(c)] =
            std::max(least(c), std::max(1, proportions_[static_cast<std::size_t>(c)]) * available / total);
        given += widths[static_cast<std::size_t>(c)];
    }
    widths[0] = std::max(least(0), available - given);
    fitting_ = true;
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    fitting_ = false;
}

void ListPaneView::FitRows() {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(RowHeight(fontMetrics()));
}

bool ListPaneView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        FitColumns();
    return QTableView::viewportEvent(event);
}

void ListPaneView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        FitRows();
        FitColumns();
    }
    QTableView::changeEvent(event);
}

QModelIndex ListPaneView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model_->rowCount();
    const int column = std::max(currentIndex().column(), 0);
    switch (action) {
    case MoveHome:
        return rows > 0 ? model_->index(0, column) : QModelIndex();
    case MoveEnd:
        return rows > 0 ? model_->index(rows - 1, column) : QModelIndex();
    case MoveLeft:
    case MoveRight:
    case MoveNext:
    case MovePrevious:
        return currentIndex(); // a row has no cells to move along
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void ListPaneView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int rows = model_->rowCount();
    const QRect area = rect.normalized();
    const int lastBottom = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    QItemSelection touched;
    if (rows > 0 && area.top() < lastBottom) {
        auto rowOf = [&](int y) {
            const int row = rowAt(y);
            if (row >= 0)
                return row;
            return y < rowViewportPosition(0) ? 0 : rows - 1;
        };
        touched.select(model_->index(rowOf(area.top()), 0),
                       model_->index(rowOf(area.bottom()), model_->columnCount() - 1));
    }
    selectionModel()->select(touched, command);
}

void ListPaneView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept(); // the marking does not change
        return;
    }
    QTableView::mousePressEvent(event);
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
    QTableView::mouseMoveEvent(event);
}

void ListPaneView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        if (selectionModel()->hasSelection())
            ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    QTableView::mouseReleaseEvent(event);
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
    QTableView::mouseDoubleClickEvent(event);
    OnDoubleClick();
}

bool ListPaneView::event(QEvent* event) {
    // The editing keys belong to the window, which does nothing with them; the list would copy.
    if (event->type() == QEvent::ShortcutOverride && IsEditingKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QTableView::event(event);
}

void ListPaneView::keyPressEvent(QKeyEvent* event) {
    if (IsEditingKey(event)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Delete)
        pressedKey_ = event->key();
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
    QTableView::keyReleaseEvent(event);
    if (event->isAutoRepeat() || event->key() != pressedKey_)
        return;
    // Answering a question or a dialog with Enter closes it on the press; the release then comes
    // to the pane that has the focus again, which must not add songs for it.
    pressedKey_ = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnEnterReleased();
    else if (event->key() == Qt::Key_Delete)
        OnDeleteReleased();
}

void ListPaneView::focusOutEvent(QFocusEvent* event) {
    pressedKey_ = 0; // a release after the focus came back belongs to a press elsewhere
    QTableView::focusOutEvent(event);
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
    QTableView::dragMoveEvent(event); // scrolls near the edges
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
