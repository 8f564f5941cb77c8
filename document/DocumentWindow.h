#pragma once
// The small interfaces through which the document reaches the window. The window implements them
// with widgets; the command-line tool and the tests implement them with plain objects. Every
// pointer the document holds may be left unset: it then talks to a do-nothing stand-in.

#include <string>
#include <vector>

namespace zv {

// The performer pane. Its rows are held by the document (PerformerRowCount, PerformerRowText).
class IPerformerPane {
public:
    virtual ~IPerformerPane() = default;
    // The document replaced all rows: read them again and repaint.
    virtual void PerformerRowsReset() = 0;
    // The marked rows, ascending.
    virtual std::vector<int> MarkedPerformerRows() const = 0;
};

// The song pane. Its rows are the document's song list (Songs()).
class ISongPane {
public:
    virtual ~ISongPane() = default;
    virtual void SongRowsReset() = 0;
    virtual std::vector<int> MarkedSongRows() const = 0;
};

// The status bar with panes 0 to 5.
class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual void SetPaneText(int pane, const std::string& text) = 0;
};

// The list chooser on the bar above the panes.
class IListChooser {
public:
    virtual ~IListChooser() = default;
    // Shows the names at positions 0, 1, ... and makes position 0 current, without notifying.
    virtual void FillListChooser(const std::vector<std::string>& names) = 0;
    // The current position, or -1 when none is current.
    virtual int CurrentListChoice() const = 0;
};

// Messages with OK and questions with Yes and No, captioned "Zvukomat".
class IMessages {
public:
    virtual ~IMessages() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    // True only for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};

// The wait cursor shown while files are read or the index is reordered.
class IWaitCursor {
public:
    virtual ~IWaitCursor() = default;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

} // namespace zv
