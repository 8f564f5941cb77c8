#pragma once

#include "ui/SearchDialog.h"

namespace zv {

// Asks for part of a performer's name, at most 20 characters.
class CFindPerformerDlg final : public SearchDialog {
    Q_OBJECT
public:
    static constexpr int kMaxChars = 20;

    explicit CFindPerformerDlg(QWidget* parent = nullptr);
};

} // namespace zv
