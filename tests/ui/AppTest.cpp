// The application: its command line, a selection file loaded at start, the dialogs opened by
// their commands, and the pane keys of the frame.

#include "UiFixture.h"
#include "selection/StatusTexts.h"
#include "ui/CAboutDlg.h"
#include "ui/CInstructionsDlg.h"
#include "ui/CPersonalDataDlg.h"
#include "ui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

using test::Click;
using test::Column;
using test::StartedApp;
using test::Trigger;

// Runs the application through its real widgets: most tests start a CPesnarikApp over a test
// catalogue, through StartedApp or by filling StartOptions and calling InitInstance, then send
// clicks, keys or commands and read back the panes, the document and the recorded messages. The
// command line and translation tests call static functions and need no window. A modal dialog
// blocks the call that opens it, so a test that answers one sets up a timer beforehand. A function
// ending in _data supplies the rows for the test it is named after.
class AppTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folders and the kfg path here repeat the defaults that theCommandLine hands to the
    // parser, so a row whose arguments name neither expects them back unchanged.
    void theCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QStringList>("listFolders");
        QTest::addColumn<QString>("personalData");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("error");
        const QStringList search{QStringLiteral("/opt/zv"), QStringLiteral("/usr/share/zvukomat/liste")};
        const QString kfg = QStringLiteral("/home/a/.config/zvukomat/podaci.kfg");
        QTest::newRow("nothing: the folders are searched")
            << QStringList() << QString() << search << kfg << QString() << false << false;
        // Naming a folder empties listFolders, so no default folder can be searched in place of
        // the one the user named.
        QTest::newRow("lists and personal data: the named folder alone")
            << QStringList{QStringLiteral("--lists"), QStringLiteral("/l"), QStringLiteral("--personal-data"),
                           QStringLiteral("/p.kfg")}
            << QStringLiteral("/l") << QStringList() << QStringLiteral("/p.kfg") << QString() << false
            << false;
        QTest::newRow("a selection file")
            << QStringList{QStringLiteral(u"izbor čćž.izb")} << QString() << search << kfg
            << QStringLiteral(u"izbor čćž.izb") << false << false;
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << QString() << search << kfg
                              << QString() << true << false;
        QTest::newRow("lists without a folder") << QStringList{QStringLiteral("--lists")} << QString()
                                                << search << kfg << QString() << false << true;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << QString() << search
                                        << kfg << QString() << false << true;
        QTest::newRow("two selection files")
            << QStringList{QStringLiteral("a.izb"), QStringLiteral("b.izb")} << QString() << search << kfg
            << QStringLiteral("a.izb") << false << true;
    }
    void theCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lists);
        QFETCH(QStringList, listFolders);
        QFETCH(QString, personalData);
        QFETCH(QString, selection);
        QFETCH(bool, help);
        QFETCH(bool, error);
        // The defaults are passed in as arguments, so the result does not depend on the home
        // folder or the installed files of the machine that runs the test.
        StartOptions options = CPesnarikApp::ParseCommandLine(
            arguments, QStringList{QStringLiteral("/opt/zv"), QStringLiteral("/usr/share/zvukomat/liste")},
            QStringLiteral("/home/a/.config/zvukomat/podaci.kfg"));
        QCOMPARE(options.error.isEmpty(), !error);
        // After an error the other fields are not compared. The values in the error rows, such as
        // a.izb for two selection files, only fill their columns.
        if (error)
            return;
        QCOMPARE(options.listsFolder, lists);
        QCOMPARE(options.listFolders, listFolders);
        QCOMPARE(options.personalDataPath, personalData);
        QCOMPARE(options.selectionFile, selection);
        QCOMPARE(options.help, help);
    }

    // Without --lists the window takes the first folder that holds list files, and when none does
    // it says which folders it looked in.
    void withoutAListsFolderTheFoldersAreSearchedAndNamed() {
        test::Catalogue catalogue;
        QTemporaryDir program;
        const QString missing = program.filePath(QStringLiteral("nema/zvukomat/liste"));
        test::FakeMessages messages;
        StartOptions options;
        // The order matters: the first folder exists but holds no lists, the second does not
        // exist, and only the third has lists. Both kinds of useless folder must be passed over
        // without a message.
        options.listFolders = {program.path(), missing, catalogue.Folder()};
        options.personalDataPath = catalogue.PersonalDataPath();
        options.dialogs = &messages;
        {
            CPesnarikApp app;
            QVERIFY(app.InitInstance(options));
            QVERIFY(messages.shown.empty());
            QVERIFY(test::RowOf(app.Frame().PerformerPane()->model(), QStringLiteral("Ana")) >= 0);
        }
        // The same recorder serves both starts. It was still empty after the first one, so the
        // single message counted below belongs to this start.
        options.listFolders = {program.path(), missing};
        CPesnarikApp none;
        // Finding no lists does not make the start fail: InitInstance still returns true, with an
        // empty performer pane and a message.
        QVERIFY(none.InitInstance(options));
        QCOMPARE(none.Frame().PerformerPane()->model()->rowCount(), 0);
        // The folders are named in search order, one to a line, including the one that does not
        // exist.
        QCOMPARE(QString::fromStdString(messages.shown.at(0)),
                 QStringLiteral("Nema *.lst fajlova u folderu u kome je smesten program !\n"
                                "Liste su trazene u ovim folderima :\n") +
                     program.path() + QStringLiteral("\n") + missing);
        QCOMPARE(messages.shown.size(), size_t(1));
    }

    // Two starts in a row: the first selects Ana's songs and stores them, the second gets that
    // file through its options. The titles read from the first pane are what the second must show.
    void aSelectionFileNamedAtStartIsLoaded() {
        QTemporaryDir keep; // the file must outlive the first catalogue's folder
        const QString kept = keep.filePath(QStringLiteral("start.izb"));
        QStringList saved;
        {
            StartedApp s;
            CMainFrame& frame = s.app.Frame();
            Click(frame.PerformerPane(), test::RowOf(frame.PerformerPane()->model(), QStringLiteral("Ana")));
            s.app.Doc().AddShownSongs();
            // The document takes paths as bytes, so the name is converted to the file system's
            // encoding first.
            QVERIFY(s.app.Doc().StoreSelectionFile(QFile::encodeName(kept).toStdString()));
            saved = Column(frame.SelectionPane()->model(), 1);
        }
        test::Catalogue catalogue;
        StartOptions options;
        options.listsFolder = catalogue.Folder();
        options.personalDataPath = catalogue.PersonalDataPath();
        options.selectionFile = kept;
        // What the window shows of the loaded file is logged when the rules ask for it, as the
        // package test does from outside.
        QLoggingCategory::setFilterRules(QStringLiteral("zvukomat.start.info=true"));
        // A message handler is a plain function pointer, so its lambda cannot capture anything and
        // hands the lines over through a static list. A static keeps its content between calls,
        // hence the clear.
        static QStringList logged;
        logged.clear();
        QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                // Messages of other types or categories are dropped while this handler is
                // installed; they are not passed on to the previous one.
                if (type == QtInfoMsg && QByteArray(context.category) == "zvukomat.start")
                    logged << text;
            });
        CPesnarikApp app;
        const bool started = app.InitInstance(options);
        // The handler and the filter rules are put back before the first check, because a failing
        // QVERIFY returns at once and would leave both in force for the tests that follow.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(started);
        QCOMPARE(saved, QStringList{QStringLiteral("Jedina")});
        QCOMPARE(Column(app.Frame().SelectionPane()->model(), 1), saved);
        QCOMPARE(Column(app.Frame().SelectionPane()->model(), 0), QStringList{QStringLiteral("Ana")});
        CMainFrame& frame = app.Frame();
        QVERIFY(!frame.StatusPane(kPaneSelectionCount)->text().isEmpty());
        // Two lines are expected: the file with its row count, then S and the three status texts
        // separated by tabs. The arg call with three values replaces them in one pass, so a
        // percent sign inside a status text is not taken for a placeholder.
        QCOMPARE(logged, (QStringList{QStringLiteral("Izborna lista %1: 1 redova").arg(kept),
                                      QStringLiteral("S\t%1\t%2\t%3")
                                          .arg(frame.StatusPane(kPaneSelectionCount)->text(),
                                               frame.StatusPane(kPaneSelectionSize)->text(),
                                               frame.StatusPane(kPaneSelectionDuration)->text())}));
    }

    // What the program says while it starts reaches whoever answers its messages: the window's
    // boxes for a user, the test's script here.
    void startUpMessagesAreShownAndTheProgramGoesOnWhereItCan() {
        test::Catalogue catalogue;
        test::FakeMessages messages;
        StartOptions options;
        options.listsFolder = catalogue.Folder();
        options.personalDataPath = catalogue.PersonalDataPath();
        options.selectionFile = catalogue.File(QStringLiteral("nema.izb"));
        options.dialogs = &messages;
        CPesnarikApp app;
        // A selection file that cannot be opened does not stop the start: the catalogue is loaded
        // as usual and the selection pane stays empty.
        QVERIFY(app.InitInstance(options));
        QCOMPARE(messages.shown.size(), size_t(1));
        // The beginning and the end are checked separately, which leaves open how the folder part
        // of the path is written.
        QVERIFY(QString::fromStdString(messages.shown[0])
                    .startsWith(QStringLiteral("Fajl nije moguce otvoriti : ")));
        QVERIFY(QString::fromStdString(messages.shown[0]).endsWith(QStringLiteral("nema.izb")));
        QVERIFY(test::RowOf(app.Frame().PerformerPane()->model(), QStringLiteral("Ana")) >= 0);
        QCOMPARE(app.Frame().SelectionPane()->model()->rowCount(), 0);

        QTemporaryDir empty;
        test::FakeMessages noLists;
        options.listsFolder = empty.path();
        // Without this the missing selection file could add a message of its own, and the
        // comparison below expects exactly one.
        options.selectionFile.clear();
        options.dialogs = &noLists;
        CPesnarikApp none;
        QVERIFY(none.InitInstance(options));
        QCOMPARE(none.Frame().PerformerPane()->model()->rowCount(), 0);
        // For a folder named outright the message is the short one; the list of searched folders
        // is added only when listFolders was used, as in
        // withoutAListsFolderTheFoldersAreSearchedAndNamed.
        QCOMPARE(noLists.shown,
                 std::vector<std::string>{"Nema *.lst fajlova u folderu u kome je smesten program !"});
    }

    // A box that nobody answers fails the test within seconds and is closed, so a run never hangs.
    void aStrayMessageBoxFailsTheTestInsteadOfHanging() {
        StartedApp s;
        QElapsedTimer took;
        took.start();
        // The expected failure is used up by the next check that runs, which has to come from the
        // fixture while the box is open. If none came, the time check below would take it, and its
        // success would count as an unexpected pass, which fails the test.
        QEXPECT_FAIL("", "nobody answers the box", Continue);
        s.app.Frame().ShowMessage("Niko ne odgovara");
        QVERIFY(took.elapsed() < 10000);
    }

    // Dialogs are recognised by object name, so each must carry its class name as its object name.
    void theHelpCommandsOpenTheirDialogs_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("about") << QStringLiteral("ID_APP_ABOUT") << QStringLiteral("CAboutDlg");
        QTest::newRow("instructions")
            << QStringLiteral("ID_HELP_INSTRUCTIONS") << QStringLiteral("CInstructionsDlg");
    }
    void theHelpCommandsOpenTheirDialogs() {
        QFETCH(QString, action);
        QFETCH(QString, dialog);
        StartedApp s;
        QString opened;
        // Closes the dialog once it runs; the command returns when it is closed.
        QTimer::singleShot(0, [&opened] {
            // With no modal window the name stays empty and the comparison below fails.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        // This blocks in the dialog's own event loop, and that loop delivers the timer queued
        // above. Queued after this line, the timer would come too late to close anything.
        s.app.Frame().findChild<QAction*>(action)->trigger();
        QCOMPARE(opened, dialog);
    }

    // Leaves twice with an unsaved selection: first by agreeing to save but choosing no file, then
    // by declining to save.
    void izlazOffersToSaveAndKeepsThePersonalData() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Click(frame.PerformerPane(), test::RowOf(frame.PerformerPane()->model(), QStringLiteral("Ana")));
        s.app.Doc().AddShownSongs();
        auto* exit = frame.findChild<QAction*>(QStringLiteral("ID_APP_EXIT"));
        // Yes, but no file is chosen: the selection is not saved and the window stays.
        s.messages.answers = {true};
        exit->trigger();
        // The chooser came up once, and leaving it without a file cancels the exit too. The
        // personal data is written only when the window really closes, so its file must not exist
        // yet.
        QCOMPARE(s.dialogs.saveChoices, 1);
        QVERIFY(frame.isVisible());
        QVERIFY(!QFile::exists(s.catalogue.PersonalDataPath()));
        // No: the window closes and the personal data is written.
        s.messages.answers = {false};
        exit->trigger();
        QVERIFY(!frame.isVisible());
        // One question for each attempt: the cancelled save left the selection modified, so the
        // second exit had to ask again.
        QCOMPARE(s.messages.asked.size(), std::size_t{2});
        QVERIFY(QFile::exists(s.catalogue.PersonalDataPath()));
    }

    void theWindowsOwnChooserAndFormServeASave() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        // File choices and the form now go to the application's own dialogs, so the save opens a
        // real QFileDialog and then a real CPersonalDataDlg, which the timers below have to
        // answer.
        s.answers.files = &s.app.Dialogs();
        s.answers.form = &s.app.Dialogs();
        Click(frame.PerformerPane(), test::RowOf(frame.PerformerPane()->model(), QStringLiteral("Ana")));
        s.app.Doc().AddShownSongs();
        const QString path = s.catalogue.File(QStringLiteral(u"izbor šćž"));
        QString filters;
        // The file chooser: a name without its extension; then the form, filled in.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Returning here leaves filters empty, which the comparison after the command reports.
            if (chooser == nullptr)
                return;
            filters = chooser->nameFilters().join(QStringLiteral(";;"));
            // Queued before the chooser is accepted. The chooser's loop ends after this callback
            // returns, so the inner timer fires in the form's loop, when the active modal widget
            // is the form.
            QTimer::singleShot(0, [] {
                auto* form = qobject_cast<CPersonalDataDlg*>(QApplication::activeModalWidget());
                if (form == nullptr)
                    return;
                const QString texts[] = {QStringLiteral(u"Đura Čavić"), QStringLiteral("Ulica 1"),
                                         QStringLiteral("Novi Sad"), QStringLiteral("021"),
                                         QStringLiteral("d@example.com")};
                // The field value is used directly as the array index, so the five texts must
                // stand in the order of PersonalField, with the name first and the e-mail last.
                for (int f = kNameField; f <= kEmailField; ++f)
                    form->Edit(static_cast<PersonalField>(f))->setText(texts[f]);
                form->accept();
            });
            chooser->selectFile(path);
            // QFileDialog declares accept() as protected while QDialog has it public. The call is
            // virtual, so the chooser's own version still runs.
            static_cast<QDialog*>(chooser)->accept(); // as the chooser's own button does
        });
        Trigger(frame, "ID_SELECTION_SAVE");
        QCOMPARE(filters, QStringLiteral("Mp3 lists files (*.izb);;All Files (*)"));
        // The default extension was added, and the name went into the file in the lists' encoding.
        QVERIFY(QFile::exists(path + QStringLiteral(".izb")));
        // In Windows-1250 the letters Đ, Č and ć are the bytes D0, C8 and E6. The literal is split
        // after C8 because the following a would otherwise be read as another hexadecimal digit.
        QCOMPARE(s.app.Doc().OrderPersonalData()[kNameField], std::string("\xD0ura \xC8"
                                                                          "avi\xE6"));
        QVERIFY(!s.app.Doc().IsModified());
    }

    // The ring is performers, songs, selection and back to performers. Shift+F6 goes the other
    // way, so from the performer pane it wraps round to the selection pane.
    void f6MovesTheFocusAcrossThePanes() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        frame.activateWindow();
        // A widget has the keyboard focus only while its window is active, so without this wait
        // the hasFocus checks could fail for no fault of the keys.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.PerformerPane()->setFocus();
        QTest::keyClick(&frame, Qt::Key_F6);
        QVERIFY(frame.SongPane()->hasFocus());
        QTest::keyClick(&frame, Qt::Key_F6);
        QVERIFY(frame.SelectionPane()->hasFocus());
        QTest::keyClick(&frame, Qt::Key_F6);
        QVERIFY(frame.PerformerPane()->hasFocus());
        QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY(frame.SelectionPane()->hasFocus());
    }

    void aComparisonHighlightsRowsByMarkingThem() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Click(frame.PerformerPane(),
              test::RowOf(frame.PerformerPane()->model(), QStringLiteral(u"Đorđe Balašević")));
        s.app.Doc().AddShownSongs();
        CPesnarikView* selection = frame.SelectionPane();
        // Marks a row the way a user does, so that ClearHighlights has something to remove; if it
        // did not, row 1 would turn up between 0 and 2 below.
        Click(selection, 1);
        selection->ClearHighlights();
        selection->HighlightRow(0);
        selection->HighlightRow(2);
        selection->HighlightRow(7); // no such row
        QCOMPARE(selection->MarkedSelectionRows(), (std::vector<int>{0, 2}));

        // A comparison's rows, however many, change the marking once, and are read back as ranges.
        QSignalSpy changes(selection->selectionModel(), &QItemSelectionModel::selectionChanged);
        // Ranges include both ends, so {1, 2} means rows 1 and 2. The call replaces the earlier
        // marks: row 0 goes, row 2 stays and row 1 is added, all within one selectionChanged
        // signal.
        selection->HighlightRows({{1, 2}, {5, 9}}); // rows past the end are left out
        QCOMPARE(changes.count(), 1);
        QCOMPARE(selection->MarkedSelectionRanges(), (RowRanges{{1, 2}}));
        QCOMPARE(selection->MarkedSelectionRows(), (std::vector<int>{1, 2}));
        // No ranges means no marks, so a comparison that finds nothing also wipes the marks of the
        // one before.
        selection->HighlightRows({});
        QVERIFY(selection->MarkedSelectionRanges().empty());
    }

    // Qt's own dialogs (file choosers, their questions) speak the user's language; Serbian, which
    // Qt is not translated into, gets the closest one, Croatian.
    void theStandardDialogsTranslationFitsTheLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("file");
        QTest::newRow("Serbian Latin") << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                                       << QStringLiteral("qtbase_hr.qm");
        QTest::newRow("Serbian Cyrillic")
            << QLocale(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia)
            << QStringLiteral("qtbase_hr.qm");
        QTest::newRow("Croatian") << QLocale(QLocale::Croatian, QLocale::Croatia)
                                  << QStringLiteral("qtbase_hr.qm");
        QTest::newRow("German of Austria")
            << QLocale(QLocale::German, QLocale::Austria) << QStringLiteral("qtbase_de.qm");
        // An empty name stands for no translation. The test folder does hold qtbase_en.qm, so this
        // row also shows that English is not chosen as a fallback.
        QTest::newRow("Slovenian: none") << QLocale(QLocale::Slovenian, QLocale::Slovenia) << QString();
    }
    void theStandardDialogsTranslationFitsTheLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, file);
        QTemporaryDir folder;
        // The files stay empty, since the function under test only returns the path of one of them
        // and nothing here loads it.
        for (const char* name : {"qtbase_hr.qm", "qtbase_de.qm", "qtbase_en.qm"}) {
            QFile translation(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(translation.open(QIODevice::WriteOnly));
        }
        const QString found = CPesnarikApp::StandardDialogsTranslation(locale, folder.path());
        QCOMPARE(found, file.isEmpty() ? QString() : folder.filePath(file));
    }

    void aSerbianUserSeesTranslatedFileDialogs() {
        // Unlike the test above, this one looks in Qt's real translations folder, so it depends on
        // what is installed and is skipped when no file is found.
        const QString file = CPesnarikApp::StandardDialogsTranslation(
            QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (file.isEmpty())
            QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
        QTranslator translator;
        QVERIFY(translator.load(file));
        // A translator returns an empty string for a text it does not know. Without this check a
        // missing entry would pass the next one, as an empty string also differs from the English
        // text.
        QVERIFY(!translator.translate("QFileDialog", "Save As").isEmpty());
        QVERIFY(translator.translate("QFileDialog", "Save As") != QStringLiteral("Save As"));
    }

    // A personal-data file that is a FIFO without a writer, or a device that never ends, neither
    // holds up the start nor fills the memory: the window comes up with the catalogue and says
    // that the data could not be read.
    void aPersonalDataFileThatIsNoRegularFileDoesNotHoldUpTheStart_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("device") << QStringLiteral("device");
    }
    void aPersonalDataFileThatIsNoRegularFileDoesNotHoldUpTheStart() {
        QFETCH(QString, kind);
        test::Catalogue catalogue;
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("podaci.kfg"));
        if (kind == QStringLiteral("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            path = QStringLiteral("/dev/zero");
        QStringList shown;
        // No dialogs are set in the options, so the message arrives as a real QMessageBox that
        // blocks InitInstance. A repeating timer looks for it because the moment it opens is not
        // known beforehand.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        // The timer fires only while an event loop runs, so it cannot help when the start is stuck
        // in a read. The alarm covers that case: its signal ends the process.
        watch.start(5);
        ::alarm(30); // a start that never ends fails the test
        StartOptions options;
        options.listsFolder = catalogue.Folder();
        options.personalDataPath = path;
        CPesnarikApp app;
        QVERIFY(app.InitInstance(options));
        ::alarm(0);
        QCOMPARE(shown,
                 QStringList{QStringLiteral("Licni podaci ne mogu da se procitaju iz fajla : ") + path});
        QVERIFY(app.Frame().isVisible());
        QVERIFY(app.Frame().PerformerPane()->model()->rowCount() > 0);
        // Personal data that could not be read leaves the name as a single space, not as an empty
        // string.
        QVERIFY(app.Doc().StoredPersonalData()[kNameField] == " ");
    }

    // A command that runs out of memory is told, and the window goes on with what it showed.
    void aCommandThatRunsOutOfMemoryIsToldAndChangesNothing() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Click(frame.PerformerPane(), test::RowOf(frame.PerformerPane()->model(), QStringLiteral("Ana")));
        s.app.Doc().AddShownSongs();
        // Both panes are copied before the failing command, so that the comparisons afterwards
        // show that neither its rows nor its selection changed.
        const QStringList selection = Column(frame.SelectionPane()->model(), 1);
        const QStringList songs = Column(frame.SongPane()->model());
        QCOMPARE(selection.size(), 1);
        s.messages.shown.clear();
        // Makes the song query run out of memory, so the failure arises inside the command, after
        // the frame has begun to carry it out.
        s.dialogs.outOfMemoryInSongQuery = true;
        Trigger(frame, "ID_FIND_SONG");
        QCOMPARE(s.messages.shown, (std::vector<std::string>{"Nema dovoljno memorije"}));
        QCOMPARE(Column(frame.SelectionPane()->model(), 1), selection);
        QCOMPARE(Column(frame.SongPane()->model()), songs);
        QVERIFY(frame.isVisible());

        // With memory again, the next command takes place.
        s.dialogs.outOfMemoryInSongQuery = false;
        // The selection found one row for Ana, titled Jedina, and the search for that title
        // reports one song as well.
        s.dialogs.songQuery = "Jedina";
        s.messages.shown.clear();
        Trigger(frame, "ID_FIND_SONG");
        QCOMPARE(s.messages.shown, (std::vector<std::string>{"Broj nadjenih pesama : 1"}));
    }

    // The window is painted, bars, panes and status texts, before the catalogue is loaded: the
    // load's first message (a folder that cannot be read) finds it painted.
    void theWindowIsPaintedBeforeTheCatalogueLoads() {
        QTemporaryDir dir;
        // A local class cannot contain Q_OBJECT, and this one needs none: it overrides a virtual
        // function and has no signals or slots.
        struct Painted : QObject {
            QSet<QString> widgets;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    widgets.insert(watched->objectName());
                // Returning false lets the event go on to its widget, so that watching the
                // painting does not prevent it.
                return false;
            }
        } painted;
        // A filter on the application object sees the events of all widgets in its thread,
        // including those created later, so it can be installed before the window exists.
        qApp->installEventFilter(&painted);
        QSet<QString> paintedAtMessage;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The set is copied when the box is found, because painting goes on afterwards and
                // a widget painted too late would otherwise pass the check.
                paintedAtMessage = painted.widgets;
                box->accept();
            }
        });
        watch.start(5);
        StartOptions options;
        // This folder is never created, so loading the lists has to report it, and that message
        // marks the moment to look at.
        options.listsFolder = dir.filePath(QStringLiteral("nema"));
        options.personalDataPath = dir.filePath(QStringLiteral("podaci.kfg"));
        CPesnarikApp app;
        app.InitInstance(options);
        qApp->removeEventFilter(&painted);
        // If no box appeared, the copied set is empty and the first name already fails. QVERIFY2
        // prints the name of the widget that was not painted.
        for (const char* name :
             {"CMainFrame", "CListaIzvodjaca", "CLeftView", "CPesnarikView", "StatusPane1"})
            QVERIFY2(paintedAtMessage.contains(QString::fromLatin1(name)), name);
    }
};

} // namespace zv

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp file needs its generated code
// in the same translation unit.
QTEST_MAIN(zv::AppTest)
#include "AppTest.moc"
