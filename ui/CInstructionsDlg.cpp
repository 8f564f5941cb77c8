/*
 * Shows the program's instructions from a fixed table: the constructor turns each entry into a
 * label and adds an OK button that accepts the dialog.
 */
#include "ui/CInstructionsDlg.h"

#include <QPushButton>

namespace zv {

namespace {

// One label's place and text. A height must leave room before the next y: the entry at 41 is 24
// high and ends at 65, just above the one at 66. The last ends at 112, clear of the button at 128.
struct Line {
    int y;
    int width;
    int height;
    const char* text;
};

// From top to bottom; the blanks inside are part of the texts.
constexpr Line kLines[] = {
    {13, 295, 8, "Program Zvukomat je namenjen za formiranje izbora MP3 pesama iz postojecih listi pesama."},
    {23, 264, 8, "Program ucitava pesme iz svih fajlova sa ekstenzijom 'lst' u folderu u kome se nalazi."},
    {32, 188, 8, "Pesme se selektuju jednostavnim klikom levog tastera misa."},
    {41, 292, 24,
     "Veci broj pesama se moze selektovati koriscenjem tastera SHIFT ili  CTRL  kao i putem formiranja "
     "pravougaonika misem s tim da se formiranje pravougaonika mora poceti u delu prozora koji je prazan."},
    {66, 294, 16,
     "Selektovane pesme se ubacuju u izbor pritiskom na dugme 'Ubaci sel.'  , ili tako sto se klikom desnim "
     "tasterom dobije konteksni menu za prebacivanje pesama u izbor."},
    {83, 280, 8, "Pesme se mogu ubacivati u izbor i koriscenjem drag-and-drop mehanizma - prevlacenjem "},
    {95, 284, 8, "Duplim klikom na izvodjaca ubacuju se sve pesme izvodjaca u izbor,a isto se moze postici "},
    {104, 152, 8, "prevlacenjem izvodjaca u listu izabranih pesama"},
};

} // namespace

CInstructionsDlg::CInstructionsDlg(QWidget* parent)
    : TemplateDialog(QStringLiteral("Uputstvo za koriscenje programa Zvukomat"), 320, 151, parent) {
    setObjectName(QStringLiteral("CInstructionsDlg"));
    QPushButton* ok = AddButton(QStringLiteral("OK"), 135, 128, 50, 14, true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The texts are read as Latin-1, so they are kept without Serbian diacritics; a UTF-8 "č"
    // would show as two wrong characters.
    for (const Line& line : kLines)
        AddLabel(QString::fromLatin1(line.text), 13, line.y, line.width, line.height);
    ok->setFocus();
}

} // namespace zv
