#include "cli/CliWindow.h"

#include "selection/StatusTexts.h"

#include <cstdio>

namespace zv {

void CliWindow::SetPaneText(int pane, const std::string& text) {
    if (pane >= 0 && pane < static_cast<int>(panes_.size()))
        panes_[static_cast<std::size_t>(pane)] = text;
}

void CliWindow::ShowMessage(const std::string& text) {
    ++messages_;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

bool CliWindow::AskYesNo(const std::string& text) {
    ShowMessage(text);
    return false;
}

} // namespace zv
