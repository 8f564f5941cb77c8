#pragma once
// The file choosers for selection files and the personal-data dialog, as the document asks for
// them.

#include "document/DocumentWindow.h"

#include <QString>

class QWidget;

namespace zv {

class TextCodec;

class ModalDialogs final : public IFileChooser, public IPersonalDataDialog {
public:
    ModalDialogs(QWidget& owner, const TextCodec& codec, IMessages& messages);

    bool ChooseSaveFile(std::string& path) override;
    bool ChooseOpenFile(std::string& path) override;
    bool RunPersonalDataDialog(PersonalDataForm& form) override;

    // The filter list of both choosers: selection files first, then all files.
    static QString Filters();

private:
    QWidget& owner_;
    const TextCodec& codec_;
    IMessages& messages_;
};

} // namespace zv
