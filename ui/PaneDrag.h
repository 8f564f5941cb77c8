#pragma once
// The data a drag between the panes carries: our own type, the code of the pane it started in and
// a mark of this run of the program, so that a drop can tell a drag from one of our panes from
// anything another program (or another copy of this one) puts on the pointer.

#include <QString>

class QDropEvent;
class QMimeData;

namespace zv {

// The private type of a drag between the panes.
QString PaneDragType();

// The data of a drag from the pane with this code; the caller owns it.
QMimeData* MakePaneDragData(int pane);

// The pane a drag started in, or kNoPane when the data is not a drag from one of this run's panes.
int PaneOfDragData(const QMimeData* data);

// The pane a dragged item comes from when it may be dropped here with the link action; kNoPane
// otherwise. The event is accepted with the link action or ignored accordingly.
int AcceptPaneDrag(QDropEvent* event);

} // namespace zv
