#pragma once
// The small interfaces through which the document reaches the window. The window implements them
// with widgets; the command-line tool and the tests implement them with plain objects, each only
// as far as it needs.

#include "selection/PersonalData.h"
#include "selection/SelectionKind.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zv {

// What the user is told when the memory runs out during a command.

// Rows first to last of a pane, both included.
struct RowRange {
    int first = 0;
    int last = -1;
    bool operator==(const RowRange&) const = default;
};

// Rows of a pane as ranges, ascending, with rows between each and the next: a pane tells many
// marked rows without listing each of them.
using RowRanges = std::vector<RowRange>;

// The ranges of ascending rows.
inline RowRanges RangesOfRows(const std::vector<int>& rows) {
    RowRanges ranges;
    for (int row : rows) {
        if (!ranges.empty() && row == ranges.back().last + 1)
            ranges.back().last = row;
        else
            ranges.push_back({row, row});
    }
    return ranges;
}

// Calls visit(row) for each row of the ranges that lies below count, ascending, until it returns
// false.
template <class Visit> void ForEachRow(const RowRanges& ranges, int count, Visit&& visit) {
    for (const RowRange& range : ranges) {
        for (int row = std::max(range.first, 0); row <= std::min(range.last, count - 1); ++row) {
            if (!visit(row))
                return;
        }
    }
}

// Every method of these interfaces has a default that does nothing, shows nothing and answers
// No or Cancel: a part of the window that is not attached is served by the interface itself.

// The performer pane. Its rows are held by the document (PerformerRowCount, PerformerRowText).
class IPerformerPane {
public:
    virtual ~IPerformerPane() = default;
    // The document replaced all rows: read them again and repaint.
    virtual void PerformerRowsReset() {}
    // The marked rows, ascending.
    virtual std::vector<int> MarkedPerformerRows() const { return {}; }
};

// The song pane. Its rows are the document's song list (Songs(), read by SongRowAt).
class ISongPane {
public:
    virtual ~ISongPane() = default;
    // All rows were replaced: read them again and show the first.
    virtual void SongRowsReset() {}
    virtual RowRanges MarkedSongRanges() const { return {}; }
};

// The selection pane. Its rows are the document's selection entries (SelectionEntries()): the
// document changes an entry first and then tells the pane which rows changed.
class ISelectionPane {
public:
    virtual ~ISelectionPane() = default;
    // A row was inserted at this position.
    virtual void SelectionRowInserted(int /*row*/) {}
    // The row at this position was deleted; the rows after it moved up by one.
    virtual void SelectionRowRemoved(int /*row*/) {}
    // All rows were replaced (emptied, rebuilt, another selection): read them again, show the
    // first and repaint at once. No row stays marked.
    virtual void SelectionRowsReset() {}
    // Many rows were removed or moved at once: read them again and repaint where the pane stands.
    // No row stays marked.
    virtual void SelectionRowsRearranged() { SelectionRowsReset(); }
    virtual void RepaintSelectionPane() {}
    // Songs were added: the pane shows this row, the last one added.
    virtual void ShowSelectionRow(int /*row*/) {}
    // The marked rows, ascending.
    virtual std::vector<int> MarkedSelectionRows() const { return {}; }
    virtual RowRanges MarkedSelectionRanges() const { return RangesOfRows(MarkedSelectionRows()); }
    // The highlight of a comparison is the rows' marking.
    virtual void ClearHighlights() {}
    virtual void HighlightRow(int /*row*/) {}
    // Exactly these rows become marked, all in one change.
    virtual void HighlightRows(const RowRanges& rows) {
        ClearHighlights();
        for (const RowRange& range : rows) {
            for (int row = range.first; row <= range.last; ++row)
                HighlightRow(row);
        }
    }
};

// The frame around the panes: the status bar with panes 0 to 5, the list chooser on the bar
// above the panes, and the wait cursor shown while files are read or the index is reordered.
class IFrame {
public:
    virtual ~IFrame() = default;
    virtual void SetPaneText(int /*pane*/, const std::string& /*text*/) {}
    // Shows the names at positions 0, 1, ... and makes position 0 current, without notifying.
    virtual void FillListChooser(const std::vector<std::string>& /*names*/) {}
    // The current position, or -1 when none is current.
    virtual int CurrentListChoice() const { return -1; }
    // Shows a text of its own in the chooser's field instead of a list name; none is current then.
    virtual void SetListChooserText(const std::string& /*text*/) {}
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // Whether the selection has an edit to take back and one to do again.
    virtual void SelectionHistoryChanged(bool /*canUndo*/, bool /*canRedo*/) {}
    // How much of its medium the selection of this kind uses; told with every change of the
    // selection's totals and of its kind.
    virtual void ShowCapacity(std::int32_t /*kind*/, const CapacityUse& /*use*/) {}
};

// The filter and the default extension of the file choosers for selection files.
inline constexpr const char* kSelectionFileFilter = "Mp3 lists files (*.izb)";
inline constexpr const char* kAllFilesFilter = "All Files (*)";
inline constexpr const char* kSelectionFileExtension = "izb";

// Everything that waits for the user: messages and questions, the file choosers, the
// personal-data form and the two search dialogs. Each is modal; each answer of false stands for
// No or Cancel.
class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;
    // A message with OK, captioned "Zvukomat".
    virtual void ShowMessage(const std::string& /*text*/) {}
    // A question with Yes and No, captioned "Zvukomat"; true only for Yes.
    virtual bool AskYesNo(const std::string& /*text*/) { return false; }

    // The save and open file choosers for selection files, offering the selection-file filter
    // and all files, with the default extension izb. True when the user confirmed; path is then
    // the chosen full path. The save chooser asks before it lets an existing file be chosen; the
    // open chooser does not require the file to exist.
    virtual bool ChooseSaveFile(std::string& /*path*/) { return false; }
    virtual bool ChooseOpenFile(std::string& /*path*/) { return false; }

    // The personal-data form. It refuses to close on OK while a field is missing
    // (MissingPersonalField gives the message to show) and sets delivery to 1 or 2. True when the
    // user confirmed; form then holds the values as typed.
    virtual bool RunPersonalDataDialog(PersonalDataForm& /*form*/) { return false; }

    // The two search dialogs. Each starts empty; the performer query takes at most 20 characters.
    // True when the user confirmed with OK; query then holds the text as typed.
    virtual bool AskPerformerQuery(std::string& /*query*/) { return false; }
    virtual bool AskSongQuery(std::string& /*query*/) { return false; }
};

// The parts of the window a document talks to. A part left null is served by its interface's
// defaults (the command-line tool has no panes and no frame).
struct DocumentWindow {
    IPerformerPane* performers = nullptr;
    ISongPane* songs = nullptr;
    ISelectionPane* selection = nullptr;
    IFrame* frame = nullptr;
    IUserDialogs* dialogs = nullptr;
};

} // namespace zv
