/*
 * Runs the dialogs the document asks for and hands back the paths and queries the user enters as
 * byte strings. Both choosers go through RunChooser and both searches through AskQuery. These and
 * the personal-data dialog return false on a cancel and leave the caller's output untouched. They
 * hold an ArrowWhileModal while the dialog runs, whereas messages and questions go straight to the
 * frame.
 */
#include "ui/ModalDialogs.h"

#include "ui/CFindPerformerDlg.h"
#include "ui/CFindSongDlg.h"
#include "ui/CMainFrame.h"
#include "ui/CPersonalDataDlg.h"
#include "ui/TextCodec.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <utility>

namespace zv {

ArrowWhileModal::ArrowWhileModal() : waiting_(QGuiApplication::overrideCursor() != nullptr) {
    // Qt keeps override cursors on a stack: the arrow is pushed over the current one, which comes
    // back with the destructor's pop.
    if (waiting_)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

// Pops only if the constructor pushed; an unpaired pop could take away a cursor that other code
// has set.
ArrowWhileModal::~ArrowWhileModal() {
    if (waiting_)
        QGuiApplication::restoreOverrideCursor();
}

namespace {

bool RunChooser(QWidget& owner, QFileDialog::AcceptMode mode, std::string& path) {
    ArrowWhileModal arrow;
    QFileDialog chooser(&owner);
    chooser.setAcceptMode(mode);
    chooser.setFileMode(QFileDialog::AnyFile); // the open chooser, too, takes a name that is not there
    chooser.setNameFilter(ModalDialogs::Filters());
    chooser.setDefaultSuffix(QString::fromLatin1(kSelectionFileExtension));
    // The save chooser asks before an existing file is overwritten.
    chooser.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return false;
    path = TextCodec::PathBytes(chooser.selectedFiles().constFirst());
    return true;
}

bool AskQuery(SearchDialog& dialog, const TextCodec& codec, int shownList, std::string& query) {
    ArrowWhileModal arrow;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    query = codec.Typed(dialog.Query(), shownList);
    return true;
}

} // namespace

ModalDialogs::ModalDialogs(CMainFrame& frame, const TextCodec& codec, std::function<int()> shownList)
    : frame_(frame), codec_(codec), shownList_(std::move(shownList)) {}

void ModalDialogs::ShowMessage(const std::string& text) {
    frame_.ShowMessage(text);
}

bool ModalDialogs::AskYesNo(const std::string& text) {
    return frame_.AskYesNo(text);
}

QString ModalDialogs::Filters() {
    return QString::fromLatin1(kSelectionFileFilter) + QStringLiteral(";;") +
           QString::fromLatin1(kAllFilesFilter);
}

bool ModalDialogs::ChooseSaveFile(std::string& path) {
    return RunChooser(frame_, QFileDialog::AcceptSave, path);
}

bool ModalDialogs::ChooseOpenFile(std::string& path) {
    return RunChooser(frame_, QFileDialog::AcceptOpen, path);
}

bool ModalDialogs::RunPersonalDataDialog(PersonalDataForm& form) {
    ArrowWhileModal arrow;
    CPersonalDataDlg dialog(codec_, *this, frame_.Vendor().orderEmail, &frame_);
    dialog.SetForm(form);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    form = dialog.Form();
    return true;
}

bool ModalDialogs::AskPerformerQuery(std::string& query) {
    CFindPerformerDlg dialog(&frame_);
    // Without a shownList callback the codec gets -1 as the list. The list is asked for before the
    // dialog opens, so the query is encoded for the one shown at that moment.
    return AskQuery(dialog, codec_, shownList_ ? shownList_() : -1, query);
}

bool ModalDialogs::AskSongQuery(std::string& query) {
    CFindSongDlg dialog(&frame_);
    return AskQuery(dialog, codec_, shownList_ ? shownList_() : -1, query);
}

} // namespace zv
