// zv-icon-png: draws the program's SVG icon into a PNG of the given size, so that the icon theme's
// fixed sizes are made from the one drawing at build time.
//   zv-icon-png ICON.svg SIZE OUT.png

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("Upotreba: zv-icon-png IKONA.svg VELICINA IZLAZ.png\n", stderr);
        return 2;
    }
    // Drawing into an image needs no application object and no screen.
    bool sizeOk = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeOk);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!sizeOk || size <= 0 || size > 4096 || !renderer.isValid()) {
        std::fprintf(stderr, "Ikonu %s nije moguce nacrtati u velicini %s\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "Fajl %s nije moguce zapisati\n", argv[3]);
        return 1;
    }
    return 0;
}
