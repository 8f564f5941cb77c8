#pragma once
// The file choosers for selection files, the personal-data dialog and the two search dialogs, as
// the document asks for them.

#include "document/DocumentWindow.h"

#include <QString>
#include <functional>

class QWidget;

namespace zv {

class CMainFrame;
class TextCodec;

// While a dialog waits for the user the pointer is the arrow, also when it opens within a command
// that shows the wait cursor (the capacity question of an add, a save that asks for a name).
class ArrowWhileModal {
public:
    ArrowWhileModal();
    ~ArrowWhileModal();
    ArrowWhileModal(const ArrowWhileModal&) = delete;
    ArrowWhileModal& operator=(const ArrowWhileModal&) = delete;

private:
    bool waiting_;
};

// The window's own dialogs: the frame's message boxes, the file choosers, the personal-data form
// and the search dialogs, each modal over the frame.
class ModalDialogs final : public IUserDialogs {
public:
    // shownList tells which list file the performer pane shows, for encoding typed queries.
    ModalDialogs(CMainFrame& frame, const TextCodec& codec, std::function<int()> shownList);

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;

    bool ChooseSaveFile(std::string& path) override;
    bool ChooseOpenFile(std::string& path) override;
    bool RunPersonalDataDialog(PersonalDataForm& form) override;
    // The query is encoded as the list file shown in the performer pane.
    bool AskPerformerQuery(std::string& query) override;
    bool AskSongQuery(std::string& query) override;

    // The filter list of both choosers: selection files first, then all files.
    static QString Filters();

private:
    CMainFrame& frame_;
    const TextCodec& codec_;
    std::function<int()> shownList_;
};

} // namespace zv
