#pragma once
// Scripted stand-ins for the window, for driving the document in tests.

#include "document/CPesnarikDoc.h"
#include "document/DocumentWindow.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

struct FakePerformerPane : IPerformerPane {
    std::vector<int> marked;
    int resets = 0;
    void PerformerRowsReset() override { ++resets; }
    std::vector<int> MarkedPerformerRows() const override { return marked; }
};

struct FakeSongPane : ISongPane {
    std::vector<int> marked; // ascending
    int resets = 0;
    void SongRowsReset() override { ++resets; }
    RowRanges MarkedSongRanges() const override { return RangesOfRows(marked); }
};

struct FakeStatusBar : IFrame {
    std::array<std::string, 6> panes{};
    void SetPaneText(int pane, const std::string& text) override {
        panes.at(static_cast<std::size_t>(pane)) = text;
    }
};

// The capacity meter: what it was told last, and how often.
struct FakeCapacityMeter : IFrame {
    std::int32_t kind = -1;
    CapacityUse use{};
    int shown = 0;
    void ShowCapacity(std::int32_t shownKind, const CapacityUse& shownUse) override {
        kind = shownKind;
        use = shownUse;
        ++shown;
    }
    std::string Text() const { return CapacityText(use); }
};

struct FakeListChooser : IFrame {
    std::vector<std::string> names;
    int current = -1;
    int fills = 0;
    void FillListChooser(const std::vector<std::string>& shown) override {
        names = shown;
        current = shown.empty() ? -1 : 0;
        ++fills;
    }
    int CurrentListChoice() const override { return current; }
    // A text of its own in the field: nothing is current then.
    std::string text;
    void SetListChooserText(const std::string& shown) override {
        text = shown;
        current = -1;
    }
};

// The search dialogs answer from a script: a query confirmed with OK, or cancelled when it runs out.
struct FakeSearchDialogs : IUserDialogs {
    std::deque<std::string> performerQueries;
    std::deque<std::string> songQueries;
    int asked = 0;
    bool AskPerformerQuery(std::string& query) override { return Answer(performerQueries, query); }
    bool AskSongQuery(std::string& query) override { return Answer(songQueries, query); }

private:
    bool Answer(std::deque<std::string>& script, std::string& query) {
        ++asked;
        if (script.empty())
            return false;
        query = script.front();
        script.pop_front();
        return true;
    }
};

struct FakeWaitCursor : IFrame {
    int depth = 0;
    int shown = 0;
    void BeginWait() override {
        ++depth;
        ++shown;
    }
    void EndWait() override { --depth; }
};

// Messages are recorded; questions take their answers from a script (No when it runs out). With a
// wait cursor attached, each message and question counts whether it came while the wait cursor
// was shown.
struct FakeMessages : IUserDialogs {
    std::vector<std::string> shown;
    std::vector<std::string> asked;
    std::deque<bool> answers;
    const FakeWaitCursor* wait = nullptr;
    int whileWaiting = 0;
    void ShowMessage(const std::string& text) override {
        NoteWait();
        shown.push_back(text);
    }
    bool AskYesNo(const std::string& text) override {
        NoteWait();
        asked.push_back(text);
        if (answers.empty())
            return false;
        bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void NoteWait() {
        if (wait != nullptr && wait->depth > 0)
            ++whileWaiting;
    }
};

// The selection pane keeps its own copy of the rows, built only from what the document tells it,
// so a test can hold it against the document's entries. Marking and highlight are one state.
struct FakeSelectionPane : ISelectionPane {
    const CPesnarikDoc* doc = nullptr;
    std::vector<std::pair<std::string, std::string>> rows; // performer, title
    std::vector<int> marked;                               // ascending
    int repaints = 0;
    int resets = 0;     // rows replaced, the pane shows its first row
    int rearranges = 0; // rows removed or moved in bulk, the pane stays where it stands
    int highlights = 0; // changes of the marking by a comparison
    int shownRow = -1;  // the row last shown after an add

    std::pair<std::string, std::string> RowOfDocument(int row) const {
        const Selection& entries = doc->SelectionEntries();
        return {entries.Performer(row), entries.Title(row)};
    }
    void SelectionRowInserted(int row) override {
        rows.insert(rows.begin() + row, RowOfDocument(row));
        for (int& m : marked)
            m += m >= row ? 1 : 0;
    }
    void SelectionRowRemoved(int row) override {
        rows.erase(rows.begin() + row);
        std::erase(marked, row);
        for (int& m : marked)
            m -= m > row ? 1 : 0;
    }
    void SelectionRowsReset() override {
        ++resets;
        ReadAllRows();
    }
    void SelectionRowsRearranged() override {
        ++rearranges;
        ReadAllRows();
    }
    void ReadAllRows() {
        rows.clear();
        marked.clear();
        for (int r = 0; r < doc->SelectionEntries().Count(); ++r)
            rows.push_back(RowOfDocument(r));
    }
    void RepaintSelectionPane() override { ++repaints; }
    void ShowSelectionRow(int row) override { shownRow = row; }
    void HighlightRows(const RowRanges& ranges) override {
        ++highlights;
        marked.clear();
        ForEachRow(ranges, static_cast<int>(rows.size()), [this](int row) {
            marked.push_back(row);
            return true;
        });
    }
    std::vector<int> MarkedSelectionRows() const override { return marked; }
    void ClearHighlights() override { marked.clear(); }
    void HighlightRow(int row) override {
        if (std::find(marked.begin(), marked.end(), row) == marked.end()) {
            marked.push_back(row);
            std::sort(marked.begin(), marked.end());
        }
    }
};

// Each chooser returns the next scripted path, or is cancelled (nullopt, or when the script runs
// out). Every call is counted.
struct FakeFileChooser : IUserDialogs {
    std::deque<std::optional<std::string>> savePaths;
    std::deque<std::optional<std::string>> openPaths;
    int saveShown = 0;
    int openShown = 0;

    static bool Next(std::deque<std::optional<std::string>>& script, std::string& path) {
        if (script.empty())
            return false;
        std::optional<std::string> next = script.front();
        script.pop_front();
        if (!next)
            return false;
        path = *next;
        return true;
    }
    bool ChooseSaveFile(std::string& path) override {
        ++saveShown;
        return Next(savePaths, path);
    }
    bool ChooseOpenFile(std::string& path) override {
        ++openShown;
        return Next(openPaths, path);
    }
};

// Behaves as the dialog does: records the form it is opened with, then tries the scripted
// entries in turn; an entry with a missing field is refused with the dialog's message and the
// next one is tried; nullopt (or the end of the script) cancels.
struct FakePersonalDataDialog : IUserDialogs {
    std::vector<PersonalDataForm> opened;
    std::deque<std::optional<PersonalDataForm>> entries;
    std::vector<std::string> refusals;

    bool RunPersonalDataDialog(PersonalDataForm& form) override {
        opened.push_back(form);
        while (!entries.empty()) {
            std::optional<PersonalDataForm> entry = entries.front();
            entries.pop_front();
            if (!entry)
                return false;
            std::string missing = MissingPersonalField(*entry);
            if (!missing.empty()) {
                refusals.push_back(missing);
                continue;
            }
            form = *entry;
            return true;
        }
        return false;
    }
};

// The part, or the interface's own defaults when it is null.
template <class Part> Part& Or(Part* part) {
    static Part none;
    return part != nullptr ? *part : none;
}

// The frame put together from fakes of its parts; a part left null keeps the default.
struct FrameOf : IFrame {
    IFrame* status = nullptr;
    IFrame* chooser = nullptr;
    IFrame* wait = nullptr;
    IFrame* meter = nullptr;

    void SetPaneText(int pane, const std::string& text) override { Or(status).SetPaneText(pane, text); }
    void FillListChooser(const std::vector<std::string>& names) override {
        Or(chooser).FillListChooser(names);
    }
    int CurrentListChoice() const override { return Or(chooser).CurrentListChoice(); }
    void SetListChooserText(const std::string& text) override { Or(chooser).SetListChooserText(text); }
    void BeginWait() override { Or(wait).BeginWait(); }
    void EndWait() override { Or(wait).EndWait(); }

    // What the menu items "Ponisti" and "Ponovi" were last told.
    bool canUndo = false;
    bool canRedo = false;
    void SelectionHistoryChanged(bool undo, bool redo) override {
        canUndo = undo;
        canRedo = redo;
    }
    void ShowCapacity(std::int32_t kind, const CapacityUse& use) override {
        Or(meter).ShowCapacity(kind, use);
    }
};

// The user's dialogs put together from fakes (or the window's own dialogs) of each kind; a kind
// left null keeps the default.
struct DialogsOf : IUserDialogs {
    IUserDialogs* messages = nullptr;
    IUserDialogs* files = nullptr;
    IUserDialogs* form = nullptr;
    IUserDialogs* search = nullptr;

    void ShowMessage(const std::string& text) override { Or(messages).ShowMessage(text); }
    bool AskYesNo(const std::string& text) override { return Or(messages).AskYesNo(text); }
    bool ChooseSaveFile(std::string& path) override { return Or(files).ChooseSaveFile(path); }
    bool ChooseOpenFile(std::string& path) override { return Or(files).ChooseOpenFile(path); }
    bool RunPersonalDataDialog(PersonalDataForm& entered) override {
        return Or(form).RunPersonalDataDialog(entered);
    }
    bool AskPerformerQuery(std::string& query) override { return Or(search).AskPerformerQuery(query); }
    bool AskSongQuery(std::string& query) override { return Or(search).AskSongQuery(query); }
};

// A column of the song pane's rows, each read from its line as the pane reads it.
inline std::vector<std::string> SongColumn(const CPesnarikDoc& doc,
                                           std::string SongRow::*column = &SongRow::shownTitle) {
    std::vector<std::string> texts;
    SongRow row;
    for (std::int32_t r = 0; r < doc.Songs().Count(); ++r) {
        doc.SongRowAt(r, row);
        texts.push_back(row.*column);
    }
    return texts;
}

// All fakes attached to one document.
struct FakeWindow {
    FakePerformerPane performers;
    FakeSongPane songs;
    FakeStatusBar status;
    FakeCapacityMeter meter;
    FakeListChooser chooser;
    FakeMessages messages;
    FakeWaitCursor wait;
    FakeSelectionPane selection;
    FakeFileChooser files;
    FakePersonalDataDialog personal;
    FakeSearchDialogs search;

    FrameOf frame;
    DialogsOf dialogs;

    void AttachTo(CPesnarikDoc& doc) {
        frame.status = &status;
        frame.chooser = &chooser;
        frame.wait = &wait;
        frame.meter = &meter;
        dialogs.messages = &messages;
        dialogs.files = &files;
        dialogs.form = &personal;
        dialogs.search = &search;
        messages.wait = &wait;
        selection.doc = &doc;
        doc.AttachWindow({&performers, &songs, &selection, &frame, &dialogs});
    }
};

} // namespace zv::test
