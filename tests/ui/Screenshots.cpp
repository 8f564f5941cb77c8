// zv-screenshots: starts the window program on a catalogue, shows the songs of a performer and
// writes pictures of the main window and of every dialog, so that the program can be looked at
// without a desktop. Usage: zv-screenshots LISTS_FOLDER OUTPUT_FOLDER

#include "document/CPesnarikDoc.h"
#include "selection/PersonalData.h"
#include "ui/CAboutDlg.h"
#include "ui/CFindPerformerDlg.h"
#include "ui/CFindSongDlg.h"
#include "ui/CInstructionsDlg.h"
#include "ui/CLeftView.h"
#include "ui/CListaIzvodjaca.h"
#include "ui/CMainFrame.h"
#include "ui/CPersonalDataDlg.h"
#include "ui/CPesnarikApp.h"
#include "ui/ModalDialogs.h"
#include "ui/TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Shows the widget without running it modally, so a dialog needs no answer and control comes
// straight back. The name carries no extension; the ".png" added here also tells QPixmap which
// format to write. Saved paths go to stdout and failures to stderr, so the output can be read as a
// list of pictures.
bool Save(QWidget& widget, const QString& folder, const QString& name) {
    widget.show();
    widget.raise();
    // Handles the pending show and layout events, so that the grab finds the widget at its
    // laid-out size.
    QApplication::processEvents();
    QPixmap picture = widget.grab();
    QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "Slika nije snimljena: %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Checked before QApplication exists, so the usage text appears even where no display can be
    // opened. Exit code 2 stands for wrong arguments, 1 for a failed start or picture.
    if (argc != 3) {
        std::fprintf(stderr, "Upotreba: zv-screenshots FOLDER_SA_LISTAMA FOLDER_ZA_SLIKE\n");
        return 2;
    }
    QApplication application(argc, argv);
    QString output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output);
    QTemporaryDir home; // the pictures must not touch the user's own personal data

    zv::StartOptions options;
    options.listsFolder = QString::fromLocal8Bit(argv[1]);
    options.personalDataPath = home.filePath(QStringLiteral("podaci.kfg"));
    zv::CPesnarikApp app;
    if (!app.InitInstance(options))
        return 1;
    zv::CMainFrame& frame = app.Frame();

    // A performer's songs, three of them put into the selection and two more marked.
    zv::CListaIzvodjaca* performers = frame.PerformerPane();
    // The fourth performer, or the last of a shorter list: 10 rows give 3, 2 rows give 1. An empty
    // list gives -1, which skips the whole block and leaves the main window to be pictured as it
    // started.
    int row = std::min(3, performers->model()->rowCount() - 1);
    if (row >= 0) {
        performers->setCurrentIndex(performers->model()->index(row, 0));
        app.Doc().ShowPerformerSongs();
        zv::CLeftView* songs = frame.SongPane();
        // Replaces the earlier marks and passes over rows the performer doesn't have: with six
        // songs, {5, 6} marks row 5 alone.
        auto mark = [songs](std::initializer_list<int> rows) {
            songs->clearSelection();
            for (int r : rows) {
                if (r < songs->model()->rowCount())
                    songs->selectionModel()->select(songs->model()->index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        };
        mark({0, 2, 3});
        // Must come between the two calls of mark, since the second clears the marks this one
        // works on.
        app.Doc().AddMarkedSongs();
        mark({5, 6});
    }
    bool ok = Save(frame, output, QStringLiteral("main-window"));

    zv::CAboutDlg about(frame.Vendor(), &frame);
    // Save stands before && so that it runs even after an earlier failure; one bad picture doesn't
    // stop the rest.
    ok = Save(about, output, QStringLiteral("about")) && ok;
    zv::CInstructionsDlg instructions(&frame);
    ok = Save(instructions, output, QStringLiteral("instructions")) && ok;
    zv::CFindPerformerDlg findPerformer(&frame);
    findPerformer.Edit()->setText(QStringLiteral("Đorđe"));
    ok = Save(findPerformer, output, QStringLiteral("find-performer")) && ok;
    zv::CFindSongDlg findSong(&frame);
    ok = Save(findSong, output, QStringLiteral("find-song")) && ok;
    zv::CPersonalDataDlg personal(app.Codec(), app.Dialogs(), frame.Vendor().orderEmail, &frame);
    zv::PersonalDataForm form;
    form.name = app.Codec().Typed(QStringLiteral("Čedomir Šćepanović"));
    form.street = app.Codec().Typed(QStringLiteral("Žička 12"));
    form.place = app.Codec().Typed(QStringLiteral("11000 Beograd"));
    form.phone = "011 123 456";
    form.email = "cedomir@example.com";
    form.delivery = 1;
    personal.SetForm(form);
    ok = Save(personal, output, QStringLiteral("personal-data")) && ok;
    // Success only if every picture was written.
    return ok ? 0 : 1;
}
