#include "ui/CFindPerformerDlg.h"

#include <QLineEdit>
#include <QPushButton>

namespace zv {

CFindPerformerDlg::CFindPerformerDlg(QWidget* parent)
    : SearchDialog(QStringLiteral("Pretrazivanje izvodjaca"), QSize(189, 46),
                   QStringLiteral("Unesite deo naziva izvodjaca : "),
                   {QRect(2, 7, 93, 10), QRect(101, 5, 86, 15), QPoint(23, 25), QPoint(116, 25)}, parent) {
    setObjectName(QStringLiteral("CFindPerformerDlg"));
    Edit()->setMaxLength(kMaxChars);
    // The edit is the only stop for the keyboard; Enter presses "Nadji".
    FindButton()->setFocusPolicy(Qt::ClickFocus);
    CancelButton()->setFocusPolicy(Qt::ClickFocus);
}

} // namespace zv
