#include "ui/CFindSongDlg.h"

namespace zv {

// Laid out like the performer search: the question and the edit, the two buttons below.
CFindSongDlg::CFindSongDlg(QWidget* parent)
    : SearchDialog(QStringLiteral("Pretrazivanje pesama"), QSize(174, 55),
                   QStringLiteral("Deo naziva pesme :"),
                   {QRect(2, 10, 85, 10), QRect(89, 8, 83, 14), QPoint(23, 34), QPoint(101, 34)}, parent) {
    setObjectName(QStringLiteral("CFindSongDlg"));
}

} // namespace zv
