/*
 * Runs the form for the customer's personal data: five text fields and a choice between two ways
 * of delivery. SetForm turns the stored texts into shown ones through the codec, and Form turns
 * the typed ones back, so the widgets hold the only copy of the data in between. The confirm
 * button leads to accept, which reads the fields through Form and closes the dialog only when none
 * is reported missing. The fields are matched by position, so the tables in the constructor,
 * SetForm, Form and accept must keep one order.
 */
#include "ui/CPersonalDataDlg.h"

#include "base/RunTime.h"
#include "document/DocumentWindow.h"
#include "ui/Commands.h"
#include "ui/TextCodec.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zv {

CPersonalDataDlg::CPersonalDataDlg(const TextCodec& codec, IUserDialogs& messages, const QString& orderEmail,
                                   QWidget* parent)
    : TemplateDialog(QStringLiteral("Vasi licni podaci"), 259, 246, parent), codec_(codec),
      messages_(messages) {
    setObjectName(QStringLiteral("CPersonalDataDlg"));
    // In the order of the keyboard's tab stops.
    const int rows[] = {32, 53, 74, 95, 116};
    // Edit() uses a PersonalField value as an index into edits_, so this order must also agree
    // with that enumeration.
    const char* names[] = {"Name", "Street", "Place", "Phone", "Email"};
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        edits_[i] = AddEdit(107, rows[i], 128, 12);
        edits_[i]->setObjectName(QString::fromLatin1(names[i]));
    }
    QPushButton* ok = AddButton(QStringLiteral("Potvrdi unos"), 71, 225, 50, 14, true);
    QPushButton* cancel = AddButton(QStringLiteral("Odustani"), 137, 225, 50, 14, false);
    connect(ok, &QPushButton::clicked, this, &CPersonalDataDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    AddLabel(QStringLiteral("Ime i prezime : "), 49, 34, 48, 8);
    AddLabel(QStringLiteral("Ulica i broj : "), 57, 55, 40, 8);
    AddLabel(QStringLiteral("Postanski broj i mesto :"), 24, 76, 73, 8);
    AddLabel(QStringLiteral("Telefon : "), 66, 97, 31, 8);
    AddLabel(QStringLiteral("E-mail adresa : "), 48, 118, 49, 8);
    AddLabel(QStringLiteral("Molimo Vas da tacno i kompletno popunite donju formu : "), 40, 13, 179, 8);
    AddLabel(QStringLiteral("Svoj izbor  ( izb fajl !)   posajlite na   e-mail : ") + orderEmail, 20, 195,
             214, 8);
    AddGroup(QStringLiteral("Nacin preuzimanja CD-a : "), 55, 138, 150, 45);
    byPost_ = AddRadio(QStringLiteral("Preuzimanje CD-a postom "), 83, 151, 99, 10);
    inPerson_ = AddRadio(QStringLiteral("Preuzimanje CD-a licno"), 83, 167, 89, 10);
    byPost_->setObjectName(QStringLiteral("ByPost"));
    inPerson_->setObjectName(QStringLiteral("InPerson"));
    // One button is checked from the start, so Form gives delivery 2 even if SetForm was never
    // called.
    inPerson_->setChecked(true);
    edits_[0]->setFocus();
}

void CPersonalDataDlg::SetForm(const PersonalDataForm& form) {
    const std::string* texts[] = {&form.name, &form.street, &form.place, &form.phone, &form.email};
    for (std::size_t i = 0; i < edits_.size(); ++i)
        edits_[i]->setText(codec_.Show(*texts[i]));
    (form.delivery == 1 ? byPost_ : inPerson_)->setChecked(true);
}

PersonalDataForm CPersonalDataDlg::Form() const {
    PersonalDataForm form;
    std::string* texts[] = {&form.name, &form.street, &form.place, &form.phone, &form.email};
    for (std::size_t i = 0; i < edits_.size(); ++i)
        *texts[i] = codec_.Typed(edits_[i]->text());
    form.delivery = byPost_->isChecked() ? 1 : 2;
    return form;
}

void CPersonalDataDlg::accept() {
    const PersonalDataForm form = Form();
    // An empty result means that nothing is missing; otherwise it is the message to show.
    std::string missing = MissingPersonalField(form);
    if (!missing.empty()) {
        messages_.ShowMessage(missing); // the dialog stays open
        // The user goes on where the text is missing: the first field without one.
        const std::string* texts[] = {&form.name, &form.street, &form.place, &form.phone, &form.email};
        for (std::size_t i = 0; i < edits_.size(); ++i) {
            // With a name filled in and the street empty, the loop stops at index 1 and the street
            // gets the focus.
            if (Trim(*texts[i]).empty()) {
                edits_[i]->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        return;
    }
    QDialog::accept();
}

} // namespace zv
