#pragma once

#include "document/DocumentWindow.h"

#include <array>
#include <string>
#include <vector>

namespace zv {

// What the command-line tool puts in place of the window: status texts are kept for printing,
// messages go to standard error (unless echoing is turned off; the last one is kept), questions
// are answered No, and the selection pane only records which rows are highlighted.
class CliWindow final : public IStatusBar, public IMessages, public ISelectionPane {
public:
    void SetPaneText(int pane, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;

    void SelectionRowInserted(int) override {}
    void SelectionRowRemoved(int) override {}
    void SelectionRowsReset() override { highlighted_.clear(); }
    void RepaintSelectionPane() override {}
    std::vector<int> MarkedSelectionRows() const override { return highlighted_; }
    void ClearHighlights() override { highlighted_.clear(); }
    void HighlightRow(int row) override;

    const std::string& PaneText(int pane) const { return panes_.at(static_cast<std::size_t>(pane)); }
    int MessageCount() const { return messages_; }
    const std::string& LastMessage() const { return lastMessage_; }
    void SetEchoMessages(bool echo) { echo_ = echo; }
    // The highlighted rows, ascending.
    const std::vector<int>& Highlighted() const { return highlighted_; }

private:
    std::array<std::string, 6> panes_{};
    int messages_ = 0;
    std::string lastMessage_;
    bool echo_ = true;
    std::vector<int> highlighted_;
};

} // namespace zv
