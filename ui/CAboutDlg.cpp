/*
 * Builds the whole about box in its constructor, placing the vendor's texts among fixed captions;
 * OK accepts the dialog.
 */
#include "ui/CAboutDlg.h"

#include "ui/Commands.h"

#include <QPushButton>

namespace zv {

CAboutDlg::CAboutDlg(const VendorTexts& vendor, QWidget* parent)
    : TemplateDialog(QStringLiteral("Zvukomat 1.0 "), 292, 116, parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    QPushButton* ok = AddButton(QStringLiteral("OK"), 121, 95, 50, 14, true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    AddGroup(QStringLiteral("O vlasniku programa : "), 5, 10, 280, 65);
    // The labels lie inside the group: it spans y 10 to 75, and the last one ends at 67.
    AddLabel(vendor.name, 108, 21, 76, 8);
    AddLabel(vendor.web + QStringLiteral(" "), 111, 40, 70, 8);
    AddLabel(QStringLiteral("email : ") + vendor.email + QStringLiteral(" "), 97, 59, 98, 8);
    ok->setFocus();
}

} // namespace zv
