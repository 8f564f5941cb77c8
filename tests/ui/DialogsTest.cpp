// The dialogs: their texts, the layout in dialog units, the search dialogs' edits and the
// personal-data dialog's checks and radio buttons.

#include "catalogue/VendorFile.h"
#include "tests/core/FakeWindow.h"
#include "ui/CAboutDlg.h"
#include "ui/CFindPerformerDlg.h"
#include "ui/CFindSongDlg.h"
#include "ui/CInstructionsDlg.h"
#include "ui/CPersonalDataDlg.h"
#include "ui/TextCodec.h"
#include "ui/Vendor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zv {

namespace {

// The texts come in the order in which findChildren walks the object tree, not by position on
// screen. The tests compare whole lists or index into them, so creating a dialog's labels in
// another order breaks them.
QStringList Labels(const QWidget& dialog) {
    QStringList texts;
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

// Matches the whole text exactly, trailing blanks included, and returns the first hit. With no
// match the result is nullptr, so a test that reads the button's properties checks it first.
QPushButton* Button(const QWidget& dialog, const QString& text) {
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Types each character as a key with that text (the test's key clicks know Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    // Goes by UTF-16 unit. The Serbian letters used here are one unit each, so each becomes one
    // key press.
    for (QChar c : text) {
        // The key code says nothing about the letter, so the edit field has just the event's text
        // to insert. The insertion happens on the press; the release below completes the pair.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// Each test builds its own dialog, so nothing typed or chosen in one test reaches the next.
class DialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theAboutBoxNamesTheVendor() {
        CAboutDlg about(ShownVendor(DefaultVendor(), TextCodec()));
        QCOMPARE(about.windowTitle(), QStringLiteral("Zvukomat 1.0 "));
        QCOMPARE(Labels(about), (QStringList{QStringLiteral("Muzicki servis Melodija"),
                                             QStringLiteral("www.melodija.example "),
                                             QStringLiteral("email : info@melodija.example ")}));
        QCOMPARE(about.findChild<QGroupBox*>()->title(), QStringLiteral("O vlasniku programa : "));
        // The OK button at 121, 95, 50 by 14 dialog units.
        QPushButton* ok = Button(about, QStringLiteral("OK"));
        // The null check must stand first: a missing button then fails the check instead of
        // crashing in isDefault().
        QVERIFY(ok != nullptr && ok->isDefault());
        // The expected rectangle is computed by the dialog's own Pixels(), so the check holds
        // whatever font the machine uses.
        QCOMPARE(ok->geometry(), about.Pixels(121, 95, 50, 14));
        QCOMPARE(about.size(), about.Pixels(0, 0, 292, 116).size());
        // Anchors the scale that the two checks above take for granted: 4 units across make one
        // BaseX and 8 units down one BaseY. A width of 50 units is thus 12.5 times BaseX.
        QCOMPARE(about.Pixels(4, 8, 0, 0).topLeft(), QPoint(about.BaseX(), about.BaseY()));
    }

    // In a QDialog, Esc leads to reject(), which hides the dialog; here that must work without a
    // Cancel button being pressed.
    void escEndsTheAboutBoxAndTheInstructionsAsOkDoes() {
        CAboutDlg about(ShownVendor(DefaultVendor(), TextCodec()));
        about.show();
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        CInstructionsDlg instructions;
        instructions.show();
        QTest::keyClick(&instructions, Qt::Key_Escape);
        QVERIFY(!instructions.isVisible());
        // Esc has hidden the dialog, so the same object is shown again before its button gets a
        // mouse click.
        instructions.show();
        QTest::mouseClick(Button(instructions, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(instructions.result(), static_cast<int>(QDialog::Accepted));
    }

    void theInstructionsAreQuotedExactly() {
        CInstructionsDlg instructions;
        QCOMPARE(instructions.windowTitle(), QStringLiteral("Uputstvo za koriscenje programa Zvukomat"));
        QStringList lines = Labels(instructions);
        // Guards the indexed reads below: a failed QCOMPARE leaves the test function, so at(7) is
        // not reached with a shorter list.
        QCOMPARE(lines.size(), 8);
        // The pieces join into one string. The double blanks around CTRL belong to the expected
        // text, so tidying them up makes the comparison fail.
        QCOMPARE(lines.at(3),
                 QStringLiteral("Veci broj pesama se moze selektovati koriscenjem tastera SHIFT ili  CTRL  "
                                "kao i putem formiranja pravougaonika misem s tim da se formiranje "
                                "pravougaonika mora poceti u delu prozora koji je prazan."));
        QCOMPARE(lines.at(4),
                 QStringLiteral("Selektovane pesme se ubacuju u izbor pritiskom na dugme 'Ubaci sel.'  , "
                                "ili tako sto se klikom desnim tasterom dobije konteksni menu za "
                                "prebacivanje pesama u izbor."));
        QCOMPARE(lines.at(5),
                 QStringLiteral("Pesme se mogu ubacivati u izbor i koriscenjem drag-and-drop mehanizma - "
                                "prevlacenjem "));
        QCOMPARE(lines.at(7), QStringLiteral("prevlacenjem izvodjaca u listu izabranih pesama"));
        // Rows 4 and 5 have room for several lines; the others are one line each.
        const QList<QLabel*> labels = instructions.findChildren<QLabel*>();
        // The indexes count from zero, so 3 and 4 are the fourth and fifth labels; label 0 stands
        // for the one-line ones.
        QVERIFY(labels.at(3)->wordWrap() && labels.at(4)->wordWrap() && !labels.at(0)->wordWrap());
    }

    void thePerformerSearchRefusesThe21stCharacter() {
        CFindPerformerDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pretrazivanje izvodjaca"));
        QCOMPARE(Labels(dialog), QStringList{QStringLiteral("Unesite deo naziva izvodjaca : ")});
        dialog.show();
        // Twenty-one characters: 5 + 9 + 4 letters, then Ž, 1 and 2. The first twenty stay and the
        // 2 is refused. Letters such as đ take two bytes in UTF-8, so a limit counted in bytes
        // would cut the text earlier.
        Type(dialog.Edit(), QStringLiteral(u"ĐorđeBalaševićČedaŽ12"));
        QCOMPARE(dialog.Query(), QStringLiteral(u"ĐorđeBalaševićČedaŽ1"));
        // Enter presses "Nadji".
        QTest::keyClick(dialog.Edit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
        // With ClickFocus the Tab key passes the button by; it takes the focus from the mouse
        // only.
        QCOMPARE(Button(dialog, QStringLiteral("Nadji"))->focusPolicy(), Qt::ClickFocus);
    }

    void theSongSearchTakesAnyLengthAndCancels() {
        CFindSongDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pretrazivanje pesama"));
        QVERIFY(Labels(dialog).at(0).endsWith(QStringLiteral("pesme :")));
        dialog.show();
        // Forty characters are twice what the performer search accepts, so a limit copied from
        // there would show up.
        QString longQuery(40, QLatin1Char('x'));
        QTest::keyClicks(dialog.Edit(), longQuery);
        QCOMPARE(dialog.Query(), longQuery);
        QTest::mouseClick(Button(dialog, QStringLiteral("Odustani")), Qt::LeftButton);
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    }

    void thePersonalDataDialogNamesTheFirstMissingFieldInItsOrder() {
        TextCodec codec;
        // Fixes the encoding that the byte strings at the end of this test are written in.
        codec.SetFileEncodings({TextCodec::Encoding::Windows1250});
        // Collects the message texts in a list, so a refused click returns at once and the texts
        // can be compared later.
        test::FakeMessages messages;
        CPersonalDataDlg dialog(codec, messages, QStringLiteral("izbor@melodija.example"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vasi licni podaci"));
        dialog.show();
        QPushButton* ok = Button(dialog, QStringLiteral("Potvrdi unos"));
        QVERIFY(ok != nullptr && ok->isDefault());
        // Filled in the order e-mail, phone, place, street, name: the message is always that of the
        // first missing field in the order name, street, place, phone, e-mail.
        const std::pair<PersonalField, QString> steps[] = {
            {kEmailField, QStringLiteral("ana@example.com")},
            {kPhoneField, QStringLiteral("011 111")},
            {kPlaceField, QStringLiteral("11000 Beograd")},
            {kStreetField, QStringLiteral(u"Žička 1")},
            {kNameField, QStringLiteral("   ")},
        };
        // Each pass clicks first and fills a field afterwards, so the first click meets an empty
        // form and the fifth one lacks just the name. As the name is checked first, filling the
        // other fields does not change the message.
        for (const auto& [field, text] : steps) {
            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            // The user goes on in the field that is missing.
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.Edit(kNameField)));
            dialog.Edit(field)->setText(text);
        }
        QTest::mouseClick(ok, Qt::LeftButton); // the name is blanks only: still missing
        // Six messages: one from each of the five passes and one from the click after the loop.
        QCOMPARE(messages.shown,
                 (std::vector<std::string>{"Niste uneli ime i prezime !", "Niste uneli ime i prezime !",
                                           "Niste uneli ime i prezime !", "Niste uneli ime i prezime !",
                                           "Niste uneli ime i prezime !", "Niste uneli ime i prezime !"}));
        // Blanks around a real name are accepted, unlike the name made of blanks before. Clearing
        // the street then leaves it as the one missing field.
        dialog.Edit(kNameField)->setText(QStringLiteral(u" Ana Đurić "));
        dialog.Edit(kStreetField)->clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(messages.shown.back(), std::string("Niste uneli naziv ulice !"));
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.Edit(kStreetField)));
        dialog.Edit(kStreetField)->setText(QStringLiteral(u"Žička 1"));
        dialog.Edit(kPhoneField)->clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(messages.shown.back(), std::string("Niste uneli broj telefona !"));
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.Edit(kPhoneField)));
        dialog.Edit(kPhoneField)->setText(QStringLiteral("011"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
        PersonalDataForm form = dialog.Form();
        // Kept as typed, blanks included, in the list files' encoding.
        QCOMPARE(form.name, std::string(" Ana \xD0uri\xE6 "));
        // In Windows-1250 Ž is 8E and č is E8. A hex escape runs on through every following hex
        // digit; these end properly because i and k are not hex digits. A letter such as a or e
        // directly after one would need a split literal.
        QCOMPARE(form.street, std::string("\x8Ei\xE8ka 1"));
    }

    // Qt Test pairs this slot with the test of the same name without _data and runs that test once
    // per row.
    void theRadioButtonsFollowDelivery_data() {
        QTest::addColumn<int>("delivery");
        QTest::addColumn<bool>("byPost");
        QTest::newRow("1: by post") << 1 << true;
        QTest::newRow("2: in person") << 2 << false;
        QTest::newRow("anything else: in person") << 0 << false;
    }
    void theRadioButtonsFollowDelivery() {
        QFETCH(int, delivery);
        QFETCH(bool, byPost);
        TextCodec codec;
        test::FakeMessages messages;
        CPersonalDataDlg dialog(codec, messages, QStringLiteral("izbor@melodija.example"));
        QCOMPARE(dialog.ByPost()->text(), QStringLiteral("Preuzimanje CD-a postom "));
        QCOMPARE(dialog.InPerson()->text(), QStringLiteral("Preuzimanje CD-a licno"));
        PersonalDataForm form;
        form.delivery = delivery;
        dialog.SetForm(form);
        QCOMPARE(dialog.ByPost()->isChecked(), byPost);
        QCOMPARE(dialog.InPerson()->isChecked(), !byPost);
        // The value is normalised on the way through the radio buttons: a form set with 0 comes
        // back as 2.
        QCOMPARE(dialog.Form().delivery, byPost ? 1 : 2);
        // Choosing the other one is what the form returns.
        (byPost ? dialog.InPerson() : dialog.ByPost())->click();
        // The click must also switch off the button checked before, or Form() could still report
        // the old choice.
        QCOMPARE(dialog.Form().delivery, byPost ? 2 : 1);
    }
};

} // namespace zv

// Widgets need a QApplication, which this macro creates before running the slots. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(zv::DialogsTest)
#include "DialogsTest.moc"
