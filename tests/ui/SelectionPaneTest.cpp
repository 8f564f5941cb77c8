// Adding songs in every way the window offers, removing them with Delete and the commands, the
// sort, and a save and load cycle through the real commands.

#include "UiFixture.h"
#include "selection/StatusTexts.h"

#include <QAction>
#include <QMenu>

namespace zv {

using test::Click;
using test::Column;
using test::Pane;
using test::RowCentre;
using test::RowOf;
using test::StartedApp;
using test::Trigger;

namespace {

// The catalogue writes these names as Windows-1250 bytes. These are their Unicode forms, for
// finding performer rows and comparing with pane texts, which are already decoded.
const QString kDjordje = QStringLiteral(u"Đorđe Balašević");
const QString kCeda = QStringLiteral(u"Čeda Živković");

// Shows a performer's songs and marks the given song rows.
void ShowAndMark(StartedApp& s, const QString& performer, std::initializer_list<int> songRows) {
    // Clicking the performer first fills the song pane, so the row numbers refer to that
    // performer's songs. The first song click carries no modifier and replaces earlier marks, and
    // the later ones use Ctrl to add to them. An empty list only shows the songs.
    CMainFrame& frame = s.app.Frame();
    Click(frame.PerformerPane(), RowOf(frame.PerformerPane()->model(), performer));
    bool first = true;
    for (int row : songRows) {
        Click(frame.SongPane(), row, first ? Qt::NoModifier : Qt::ControlModifier);
        first = false;
    }
}

// Reads the selection pane's model anew on each call, so the result is a snapshot that later
// commands don't change. Column 1 holds the titles and column 0 the performers.
QStringList Selected(StartedApp& s, int column = 1) {
    return Column(s.app.Frame().SelectionPane()->model(), column);
}

} // namespace

// Each test builds its own StartedApp, with a fresh temporary catalogue, an empty selection and
// its own scripted answers, so tests share no state and can run in any order. A slot ending in
// _data supplies the rows for the slot of the same name without that ending, which runs once per
// row.
class SelectionPaneTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A way is either one of two gestures the test performs itself or the object name of an
    // action, passed on to Trigger. A new command therefore needs only a new row here.
    void everyWayOfAddingMarkedSongs_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("double click") << QStringLiteral("double click");
        QTest::newRow("enter released") << QStringLiteral("enter");
        QTest::newRow("context menu") << QStringLiteral("ID_CTX_ADD_MARKED");
        QTest::newRow("menu") << QStringLiteral("ID_ADD_MARKED");
        QTest::newRow("button Ubaci sel.") << QStringLiteral("ID_ADD_MARKED_BUTTON");
    }
    void everyWayOfAddingMarkedSongs() {
        QFETCH(QString, way);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        // Rows 0 and 2 leave a gap at row 1, so adding the whole range between the marks would
        // show up as a third title.
        ShowAndMark(s, kDjordje, {0, 2});
        CLeftView* songs = frame.SongPane();
        if (way == QStringLiteral("double click")) {
            // The first click of the double click leaves that row alone marked.
            QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, RowCentre(songs, 2));
            QTest::mouseDClick(songs->viewport(), Qt::LeftButton, {}, RowCentre(songs, 2));
        } else if (way == QStringLiteral("enter")) {
            QTest::keyClick(songs, Qt::Key_Return);
        } else {
            // The temporary byte array lives until the end of the full expression, so the pointer
            // stays valid while Trigger runs.
            Trigger(frame, way.toLatin1().constData());
        }
        // The double click gives one title because its first click drops the mark on row 0. The
        // other ways give both marked titles, in the order of the song pane.
        QStringList expected =
            way == QStringLiteral("double click")
                ? QStringList{QStringLiteral("Panonski mornar")}
                : QStringList{QStringLiteral(u"Šta će mi"), QStringLiteral("Panonski mornar")};
        QCOMPARE(Selected(s), expected);
        QCOMPARE(Selected(s, 0), QStringList(expected.size(), kDjordje));
        // The expected text comes from the program's own function, so this checks that the pane
        // follows the count (1 or 2), not how the text is worded.
        QCOMPARE(Pane(frame, 3),
                 QString::fromStdString(SelectionCountText(static_cast<int>(expected.size()))));
    }

    // Đorđe has 3 songs and Čeda 2. Commands that add the songs shown give 3 even with both
    // performers marked, while those that add whole performers give 3 + 2 = 5.
    void addingAllShownSongsAndWholePerformers_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("count");
        QTest::newRow("double click on a performer") << QStringLiteral("double click") << 3;
        QTest::newRow("button Ubaci sve") << QStringLiteral("ID_ADD_ALL_BUTTON") << 3;
        QTest::newRow("menu Ubaci sve") << QStringLiteral("ID_ADD_ALL") << 3;
        QTest::newRow("enter on two performers") << QStringLiteral("enter") << 5;
        QTest::newRow("context menu on two performers") << QStringLiteral("ID_CTX_ADD_PERFORMERS") << 5;
    }
    void addingAllShownSongsAndWholePerformers() {
        QFETCH(QString, way);
        QFETCH(int, count);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        CListaIzvodjaca* performers = frame.PerformerPane();
        int djordje = RowOf(performers->model(), kDjordje);
        if (way == QStringLiteral("double click")) {
            QTest::mouseDClick(performers->viewport(), Qt::LeftButton, {}, RowCentre(performers, djordje));
        } else {
            Click(performers, djordje);
            // The Ctrl click marks a second performer while the song pane keeps Đorđe's songs,
            // which is what separates the two expected counts.
            Click(performers, RowOf(performers->model(), kCeda), Qt::ControlModifier);
            if (way == QStringLiteral("enter"))
                QTest::keyClick(performers, Qt::Key_Enter);
            else
                Trigger(frame, way.toLatin1().constData());
        }
        QCOMPARE(Selected(s).size(), count);
        QVERIFY(Selected(s, 0).contains(kDjordje));
        QCOMPARE(Pane(frame, 3), QString::fromStdString(SelectionCountText(count)));
    }

    void aDoubleClickOnAnEmptyPartOfThePerformerPaneAddsNothing() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        CListaIzvodjaca* performers = frame.PerformerPane();
        // With a performer marked and its songs shown, there is something that a wrongly handled
        // double click could add.
        Click(performers, RowOf(performers->model(), kDjordje));
        // The point lies 80 pixels below the centre of the last row. The check after it makes the
        // test fail, rather than pass for the wrong reason, if a row ever reaches that far.
        QPoint empty = RowCentre(performers, performers->model()->rowCount() - 1) + QPoint(0, 80);
        QVERIFY(!performers->indexAt(empty).isValid());
        QTest::mouseClick(performers->viewport(), Qt::LeftButton, {}, empty);
        QTest::mouseDClick(performers->viewport(), Qt::LeftButton, {}, empty);
        QVERIFY(Selected(s).isEmpty());
        QCOMPARE(frame.SongPane()->model()->rowCount(), 3); // the songs shown stay
    }

    void deleteReleasedAsksAndRemovesOnlyOnYes() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        ShowAndMark(s, kDjordje, {});
        Trigger(frame, "ID_ADD_ALL");
        CPesnarikView* selection = frame.SelectionPane();
        // Nothing marked: no question.
        QTest::keyClick(selection, Qt::Key_Delete);
        QVERIFY(s.messages.asked.empty());

        Click(selection, 0);
        Click(selection, 2, Qt::ControlModifier);
        // After No all three songs stay, and so do the marks on rows 0 and 2: the next Delete
        // works on them without another click and leaves only the middle song.
        s.messages.answers = {false};
        QTest::keyClick(selection, Qt::Key_Delete);
        QCOMPARE(s.messages.asked.size(), std::size_t{1});
        QCOMPARE(Selected(s).size(), 3);

        s.messages.answers = {true};
        QTest::keyClick(selection, Qt::Key_Delete);
        QCOMPARE(Selected(s), QStringList{QStringLiteral("Ne lomi mi bagrenje")});
        QCOMPARE(Pane(frame, 3), QString::fromStdString(SelectionCountText(1)));
        // The remaining song is listed with 2097152 bytes, which is 2 × 1048576, hence 2.0.
        QCOMPARE(Pane(frame, 4), QString::fromStdString(MegabytesText(2.0f)));
        // A key other than Delete asks nothing.
        Click(selection, 0);
        QTest::keyClick(selection, Qt::Key_Backspace);
        // The list of questions grows over the whole test: one answered No, one answered Yes, and
        // none added by Backspace.
        QCOMPARE(s.messages.asked.size(), std::size_t{2});
    }

    // Three songs are added and one is marked, so removing the marked leaves 3 - 1 = 2, and
    // removing all leaves 0 whatever is marked.
    void theRemoveCommandsAskFirst_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("leftOnYes");
        QTest::newRow("Obrisi sel.") << QStringLiteral("ID_REMOVE_MARKED_BUTTON") << 2;
        QTest::newRow("menu remove marked") << QStringLiteral("ID_REMOVE_MARKED") << 2;
        QTest::newRow("context menu") << QStringLiteral("ID_CTX_REMOVE_MARKED") << 2;
        QTest::newRow("Obrisi sve") << QStringLiteral("ID_REMOVE_ALL_BUTTON") << 0;
        QTest::newRow("menu remove all") << QStringLiteral("ID_REMOVE_ALL") << 0;
    }
    void theRemoveCommandsAskFirst() {
        QFETCH(QString, action);
        QFETCH(int, leftOnYes);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        ShowAndMark(s, kDjordje, {});
        Trigger(frame, "ID_ADD_ALL");
        Click(frame.SelectionPane(), 1);
        // The answers are used in order: the first run gets No and must leave all three songs, the
        // second gets Yes. The row is not clicked again in between, so its mark has to survive the
        // refusal.
        s.messages.answers = {false, true};
        Trigger(frame, action.toLatin1().constData());
        QCOMPARE(Selected(s).size(), 3);
        Trigger(frame, action.toLatin1().constData());
        QCOMPARE(Selected(s).size(), leftOnYes);
        QCOMPARE(s.messages.asked.size(), std::size_t{2});
    }

    void theSortOrdersByPerformerThenTitleAndLeavesNothingMarked() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        // Đorđe's songs go in before Čeda's, the reverse of the sorted order, so a sort that did
        // nothing would fail.
        ShowAndMark(s, kDjordje, {});
        Trigger(frame, "ID_ADD_ALL");
        ShowAndMark(s, kCeda, {});
        Trigger(frame, "ID_ADD_ALL");
        // A row is marked before the sort, otherwise the final check for no marks would prove
        // nothing.
        Click(frame.SelectionPane(), 0);
        Trigger(frame, "ID_SELECTION_SORT");
        // Byte order: Č (C8) before Đ (D0) in Windows-1250.
        QCOMPARE(Selected(s, 0), (QStringList{kCeda, kCeda, kDjordje, kDjordje, kDjordje}));
        // Both groups change order: Čeda's songs were added as Prva, Druga, and Šta će mi moves
        // from first to last because its first byte, 8A, is above the ASCII letters.
        QCOMPARE(Selected(s), (QStringList{QStringLiteral("Druga"), QStringLiteral("Prva"),
                                           QStringLiteral("Ne lomi mi bagrenje"),
                                           QStringLiteral("Panonski mornar"), QStringLiteral(u"Šta će mi")}));
        QVERIFY(frame.SelectionPane()->MarkedSelectionRows().empty());
    }

    void aSelectionIsSavedAndLoadedThroughTheCommands() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        ShowAndMark(s, kDjordje, {0, 1});
        Trigger(frame, "ID_ADD_MARKED");
        const QStringList saved = Selected(s);

        // The path must be set before the shortcut is pressed, since an empty path counts as a
        // cancelled chooser.
        s.dialogs.savePath = s.catalogue.File(QStringLiteral("moj izbor.izb")).toStdString();
        // Ctrl+S saves: the file chooser, then the personal data.
        frame.activateWindow();
        // Key shortcuts take effect only in an active window, so the test waits for activation
        // before sending Ctrl+S.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.dialogs.saveChoices, 1);
        QCOMPARE(s.dialogs.forms, 1);
        QVERIFY(QFile::exists(s.catalogue.File(QStringLiteral("moj izbor.izb"))));
        QVERIFY(!s.app.Doc().IsModified());

        // Emptying the selection first ensures that the rows compared after loading come from the
        // file and are not left over from before.
        Trigger(frame, "ID_SELECTION_NEW");
        QVERIFY(Selected(s).isEmpty());
        QCOMPARE(Pane(frame, 3), QString::fromStdString(SelectionCountText(0)));

        s.dialogs.openPath = s.dialogs.savePath;
        QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(s.dialogs.openChoices, 1);
        QCOMPARE(Selected(s), saved);
        QCOMPARE(Selected(s, 0), QStringList(2, kDjordje));
        QCOMPARE(Pane(frame, 3), QString::fromStdString(SelectionCountText(2)));
        // Covers the whole cycle: neither the save nor the load may have shown a message.
        QVERIFY(s.messages.shown.empty());
    }

    void aModifiedSelectionIsOfferedForSavingBeforeANewOne() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        ShowAndMark(s, kCeda, {0});
        Trigger(frame, "ID_ADD_MARKED");
        // No means going on without saving: one question is asked, no file chooser opens, and the
        // selection is still emptied.
        s.messages.answers = {false};
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(s.messages.asked.size(), std::size_t{1});
        QCOMPARE(s.dialogs.saveChoices, 0);
        QVERIFY(Selected(s).isEmpty());
    }
};

} // namespace zv

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(zv::SelectionPaneTest)
#include "SelectionPaneTest.moc"
