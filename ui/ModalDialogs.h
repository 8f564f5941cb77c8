#pragma once
// The file choosers for selection files, the personal-data dialog and the two search dialogs, as
// the document asks for them.

#include "document/DocumentWindow.h"

#include <QString>
#include <functional>

class QWidget;

namespace zv {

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

class ModalDialogs final : public IFileChooser, public IPersonalDataDialog, public ISearchDialogs {
public:
    // shownList tells which list file the performer pane shows, for encoding typed queries.
    ModalDialogs(QWidget& owner, const TextCodec& codec, IMessages& messages, std::function<int()> shownList);

    bool ChooseSaveFile(std::string& path) override;
    bool ChooseOpenFile(std::string& path) override;
    bool RunPersonalDataDialog(PersonalDataForm& form) override;
    // The query is encoded as the list file shown in the performer pane.
    bool AskPerformerQuery(std::string& query) override;
    bool AskSongQuery(std::string& query) override;

    // The filter list of both choosers: selection files first, then all files.
    static QString Filters();

private:
    QWidget& owner_;
    const TextCodec& codec_;
    IMessages& messages_;
    std::function<int()> shownList_;
};

} // namespace zv
