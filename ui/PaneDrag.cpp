/*
 * Writes and reads the data that identifies a drag between panes. MakePaneDragData stores the pane
 * code and the run's mark under the private type; AcceptPaneDrag has PaneOfDragData check both
 * before it accepts an event.
 */
#include "ui/PaneDrag.h"

#include "document/CPesnarikDoc.h"

#include <QDropEvent>
#include <QMimeData>
#include <QRandomGenerator>

namespace zv {

namespace {

// Chosen once per run: data from another copy of the program carries another mark.
QByteArray RunMark() {
    static const QByteArray mark = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return mark;
}

} // namespace

QString PaneDragType() {
    return QStringLiteral("application/x-zvukomat-pane-drag");
}

QMimeData* MakePaneDragData(int pane) {
    auto* data = new QMimeData;
    // Pane code 2 gives "2", a blank and the mark. The mark is a hexadecimal number and holds no
    // blank, so splitting at blanks yields exactly two parts.
    data->setData(PaneDragType(), QByteArray::number(pane) + ' ' + RunMark());
    return data;
}

int PaneOfDragData(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(PaneDragType()))
        return kNoPane;
    const QList<QByteArray> parts = data->data(PaneDragType()).split(' ');
    if (parts.size() != 2 || parts.at(1) != RunMark())
        return kNoPane;
    bool ok = false;
    int pane = parts.at(0).toInt(&ok);
    if (!ok || pane < kPerformerPane || pane > kSelectionPane)
        return kNoPane;
    return pane;
}

int AcceptPaneDrag(QDropEvent* event) {
    int pane = PaneOfDragData(event->mimeData());
    if (pane == kNoPane || !event->possibleActions().testFlag(Qt::LinkAction)) {
        event->ignore();
        return kNoPane;
    }
    event->setDropAction(Qt::LinkAction);
    event->accept();
    return pane;
}

} // namespace zv
