#pragma once

#include "document/DocumentWindow.h"

#include <array>
#include <string>
#include <vector>

namespace zv {

// What the command-line tool puts in place of the window: status texts are kept for printing,
// messages go to standard error (or are held back, see HoldMessages; the last one is kept),
// questions are answered No, and the selection pane only records which rows are highlighted.
class CliWindow final : public IFrame, public IUserDialogs, public ISelectionPane {
public:
    void SetPaneText(int pane, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;

    void SelectionRowsReset() override { highlighted_.clear(); }
    std::vector<int> MarkedSelectionRows() const override { return highlighted_; }
    void ClearHighlights() override { highlighted_.clear(); }
    void HighlightRow(int row) override;

    const std::string& PaneText(int pane) const { return panes_.at(static_cast<std::size_t>(pane)); }
    int MessageCount() const { return messages_; }
    const std::string& LastMessage() const { return lastMessage_; }
    // A command that prints the message of its search or comparison itself holds the messages
    // back meanwhile; ReleaseMessagesButLast then writes those before the last one (a list that
    // could not be read, say) to standard error and goes back to writing each message at once.
    void HoldMessages() {
        held_.clear();
        holding_ = true;
    }
    void ReleaseMessagesButLast();
    // The highlighted rows, ascending.
    const std::vector<int>& Highlighted() const { return highlighted_; }

private:
    std::array<std::string, 6> panes_{};
    int messages_ = 0;
    std::string lastMessage_;
    bool holding_ = false;
    std::vector<std::string> held_;
    std::vector<int> highlighted_;
};

} // namespace zv
