#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

namespace zv {

// A toolbar image drawn from res/toolbar/<stem>.svg at the given size.
QIcon ToolbarImage(const QString& stem, QSize size);

} // namespace zv
