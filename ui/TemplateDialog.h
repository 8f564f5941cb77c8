#pragma once
// The base of the program's dialogs: controls laid out as in their templates, in dialog units
// converted to pixels with the dialog font's metrics (a unit is a quarter of the font's average
// letter width across and an eighth of its height down).

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zv {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    // The template's size in dialog units.
    TemplateDialog(const QString& title, int width, int height, QWidget* parent = nullptr);

    // The pixel rectangle of a rectangle in dialog units.
    QRect Pixels(int x, int y, int width, int height) const;
    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

protected:
    QLabel* AddLabel(const QString& text, int x, int y, int width, int height);
    QPushButton* AddButton(const QString& text, int x, int y, int width, int height, bool isDefault);
    QLineEdit* AddEdit(int x, int y, int width, int height);
    QGroupBox* AddGroup(const QString& text, int x, int y, int width, int height);
    QRadioButton* AddRadio(const QString& text, int x, int y, int width, int height);

private:
    int baseX_ = 6;
    int baseY_ = 13;
};

} // namespace zv
