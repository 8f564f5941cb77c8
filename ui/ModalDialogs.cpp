#include "ui/ModalDialogs.h"

#include "ui/CPersonalDataDlg.h"
#include "ui/TextCodec.h"

#include <QFile>
#include <QFileDialog>

namespace zv {

namespace {

std::string FileName(const QString& path) {
    QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool RunChooser(QWidget& owner, QFileDialog::AcceptMode mode, std::string& path) {
    QFileDialog chooser(&owner);
    chooser.setAcceptMode(mode);
    chooser.setFileMode(QFileDialog::AnyFile); // the open chooser, too, takes a name that is not there
    chooser.setNameFilter(ModalDialogs::Filters());
    chooser.setDefaultSuffix(QString::fromLatin1(kSelectionFileExtension));
    // The save chooser asks before an existing file is overwritten.
    chooser.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return false;
    path = FileName(chooser.selectedFiles().constFirst());
    return true;
}

} // namespace

ModalDialogs::ModalDialogs(QWidget& owner, const TextCodec& codec, IMessages& messages)
    : owner_(owner), codec_(codec), messages_(messages) {}

QString ModalDialogs::Filters() {
    return QString::fromLatin1(kSelectionFileFilter) + QStringLiteral(";;") +
           QString::fromLatin1(kAllFilesFilter);
}

bool ModalDialogs::ChooseSaveFile(std::string& path) {
    return RunChooser(owner_, QFileDialog::AcceptSave, path);
}

bool ModalDialogs::ChooseOpenFile(std::string& path) {
    return RunChooser(owner_, QFileDialog::AcceptOpen, path);
}

bool ModalDialogs::RunPersonalDataDialog(PersonalDataForm& form) {
    CPersonalDataDlg dialog(codec_, messages_, &owner_);
    dialog.SetForm(form);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    form = dialog.Form();
    return true;
}

} // namespace zv
