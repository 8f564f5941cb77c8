#pragma once

#include "ui/TemplateDialog.h"
#include "ui/Vendor.h"

namespace zv {

// The about box: the vendor's name and addresses, and OK.
class CAboutDlg final : public TemplateDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(const VendorTexts& vendor, QWidget* parent = nullptr);
};

} // namespace zv
