#pragma once

#include "ui/SearchDialog.h"

namespace zv {

// Asks for part of a song's title.
class CFindSongDlg final : public SearchDialog {
    Q_OBJECT
public:
    explicit CFindSongDlg(QWidget* parent = nullptr);
};

} // namespace zv
