#pragma once

#include "selection/PersonalData.h"
#include "ui/TemplateDialog.h"

#include <array>

class QLineEdit;
class QRadioButton;

namespace zv {

class IUserDialogs;
class TextCodec;

// "Vasi licni podaci": name, street, place, phone and e-mail, and the way the disc is delivered.
// OK is refused with a message while a field is missing.
class CPersonalDataDlg final : public TemplateDialog {
    Q_OBJECT
public:
    // orderEmail: the vendor's address for selection files, named in the note.
    CPersonalDataDlg(const TextCodec& codec, IUserDialogs& messages, const QString& orderEmail,
                     QWidget* parent = nullptr);

    // Fills the edits and checks "Preuzimanje CD-a postom " when delivery is 1, else the other.
    void SetForm(const PersonalDataForm& form);
    // The texts as typed, in the list files' encoding, and delivery 1 or 2.
    PersonalDataForm Form() const;

    QLineEdit* Edit(PersonalField field) const { return edits_.at(static_cast<std::size_t>(field)); }
    QRadioButton* ByPost() const { return byPost_; }
    QRadioButton* InPerson() const { return inPerson_; }

    void accept() override;

private:
    const TextCodec& codec_;
    IUserDialogs& messages_;
    std::array<QLineEdit*, 5> edits_{};
    QRadioButton* byPost_;
    QRadioButton* inPerson_;
};

} // namespace zv
