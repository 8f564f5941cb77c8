#include "ui/TemplateDialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zv {

namespace {

// The templates ask for an 8-point sans-serif face; the system's own takes its place.
QFont DialogFont(const QFont& base) {
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans"), base.family()});
    return font;
}

} // namespace

TemplateDialog::TemplateDialog(const QString& title, int width, int height, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setFont(DialogFont(font()));
    QFontMetrics metrics(font());
    int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
    setFixedSize(Pixels(0, 0, width, height).size());
}

QRect TemplateDialog::Pixels(int x, int y, int width, int height) const {
    return QRect(x * baseX_ / 4, y * baseY_ / 8, width * baseX_ / 4, height * baseY_ / 8);
}

QLabel* TemplateDialog::AddLabel(const QString& text, int x, int y, int width, int height) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText); // blanks stay as written
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QRect area = Pixels(x, y, width, height);
    if (height > 10) {
        label->setWordWrap(true); // a label of several lines wraps its text
    } else {
        // One line: a face wider than the template's still shows the whole text.
        area.setWidth(std::max(area.width(), label->fontMetrics().horizontalAdvance(text) + 2));
    }
    label->setGeometry(area);
    return label;
}

QPushButton* TemplateDialog::AddButton(const QString& text, int x, int y, int width, int height,
                                       bool isDefault) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(Pixels(x, y, width, height));
    button->setDefault(isDefault);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* TemplateDialog::AddEdit(int x, int y, int width, int height) {
    auto* edit = new QLineEdit(this);
    edit->setGeometry(Pixels(x, y, width, height));
    return edit;
}

QGroupBox* TemplateDialog::AddGroup(const QString& text, int x, int y, int width, int height) {
    auto* group = new QGroupBox(text, this);
    // The style draws the frame below the title, where the template has the title on the frame's
    // top line: half a line higher, the frame stands where the template puts it.
    QRect area = Pixels(x, y, width, height);
    int half = group->fontMetrics().height() / 2;
    area.adjust(0, -half, 0, 0);
    group->setGeometry(area);
    group->lower(); // the controls inside stay on top of it
    return group;
}

QRadioButton* TemplateDialog::AddRadio(const QString& text, int x, int y, int width, int height) {
    auto* radio = new QRadioButton(text, this);
    QRect area = Pixels(x, y, width, height);
    area.setWidth(std::max(area.width(), radio->sizeHint().width()));
    radio->setGeometry(area);
    return radio;
}

} // namespace zv
