#pragma once
// Scripted stand-ins for the window, for driving the document in tests.

#include "document/CPesnarikDoc.h"
#include "document/DocumentWindow.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace zv::test {

struct FakePerformerPane : IPerformerPane {
    std::vector<int> marked;
    int resets = 0;
    void PerformerRowsReset() override { ++resets; }
    std::vector<int> MarkedPerformerRows() const override { return marked; }
};

struct FakeSongPane : ISongPane {
    std::vector<int> marked;
    int resets = 0;
    void SongRowsReset() override { ++resets; }
    std::vector<int> MarkedSongRows() const override { return marked; }
};

struct FakeStatusBar : IStatusBar {
    std::array<std::string, 6> panes{};
    void SetPaneText(int pane, const std::string& text) override {
        panes.at(static_cast<std::size_t>(pane)) = text;
    }
};

struct FakeListChooser : IListChooser {
    std::vector<std::string> names;
    int current = -1;
    int fills = 0;
    void FillListChooser(const std::vector<std::string>& shown) override {
        names = shown;
        current = shown.empty() ? -1 : 0;
        ++fills;
    }
    int CurrentListChoice() const override { return current; }
};

// Messages are recorded; questions take their answers from a script (No when it runs out).
struct FakeMessages : IMessages {
    std::vector<std::string> shown;
    std::vector<std::string> asked;
    std::deque<bool> answers;
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        asked.push_back(text);
        if (answers.empty())
            return false;
        bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};

struct FakeWaitCursor : IWaitCursor {
    int depth = 0;
    int shown = 0;
    void BeginWait() override {
        ++depth;
        ++shown;
    }
    void EndWait() override { --depth; }
};

// All fakes attached to one document.
struct FakeWindow {
    FakePerformerPane performers;
    FakeSongPane songs;
    FakeStatusBar status;
    FakeListChooser chooser;
    FakeMessages messages;
    FakeWaitCursor wait;

    void AttachTo(CPesnarikDoc& doc) {
        doc.SetPerformerPane(&performers);
        doc.SetSongPane(&songs);
        doc.SetStatusBar(&status);
        doc.SetListChooser(&chooser);
        doc.SetMessages(&messages);
        doc.SetWaitCursor(&wait);
    }
};

} // namespace zv::test
