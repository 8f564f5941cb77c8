#pragma once

#include "ui/TemplateDialog.h"

namespace zv {

// How to use the program, in eight lines of text, and OK.
class CInstructionsDlg final : public TemplateDialog {
    Q_OBJECT
public:
    explicit CInstructionsDlg(QWidget* parent = nullptr);
};

} // namespace zv
