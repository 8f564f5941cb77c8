#pragma once

#include "document/DocumentWindow.h"

#include <array>
#include <string>

namespace zv {

// What the command-line tool puts in place of the window: status texts are kept for printing,
// messages go to standard error, questions are answered No.
class CliWindow final : public IStatusBar, public IMessages {
public:
    void SetPaneText(int pane, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;

    const std::string& PaneText(int pane) const { return panes_.at(static_cast<std::size_t>(pane)); }
    int MessageCount() const { return messages_; }

private:
    std::array<std::string, 6> panes_{};
    int messages_ = 0;
};

} // namespace zv
