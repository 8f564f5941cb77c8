/*
 * Stands in for the window by keeping pane texts, messages and highlighted rows in memory. While
 * messages are held they queue up instead of being written at once.
 */
#include "cli/CliWindow.h"

#include "selection/StatusTexts.h"

#include <algorithm>
#include <cstdio>

namespace zv {

void CliWindow::SetPaneText(int pane, const std::string& text) {
    if (pane >= 0 && pane < static_cast<int>(panes_.size()))
        panes_[static_cast<std::size_t>(pane)] = text;
}

namespace {

void WriteToStandardError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

void CliWindow::ShowMessage(const std::string& text) {
    ++messages_;
    lastMessage_ = text;
    if (holding_)
        held_.push_back(text);
    else
        WriteToStandardError(text);
}

void CliWindow::ReleaseMessagesButLast() {
    // Written as i + 1 so that an empty queue does not wrap.
    for (std::size_t i = 0; i + 1 < held_.size(); ++i)
        WriteToStandardError(held_[i]);
    held_.clear();
    holding_ = false;
}

bool CliWindow::AskYesNo(const std::string& text) {
    ShowMessage(text);
    return false;
}

void CliWindow::HighlightRow(int row) {
    // Keeps the rows ascending and free of duplicates: 3 added to 2, 5 gives 2, 3, 5.
    auto at = std::lower_bound(highlighted_.begin(), highlighted_.end(), row);
    if (at == highlighted_.end() || *at != row)
        highlighted_.insert(at, row);
}

} // namespace zv
