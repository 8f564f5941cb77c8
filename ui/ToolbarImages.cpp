/*
 * Renders an SVG resource onto a transparent pixmap; if it cannot be loaded, the icon stays blank
 * at the requested size.
 */
#include "ui/ToolbarImages.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace zv {

QIcon ToolbarImage(const QString& stem, QSize size) {
    QSvgRenderer renderer(QStringLiteral(":/toolbar/") + stem + QStringLiteral(".svg"));
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return QIcon(pixmap);
}

} // namespace zv
