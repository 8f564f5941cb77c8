// "Ponisti" and "Ponovi" on the real window: the menu items and their keys, greyed out while there
// is nothing to take back or do again, and the panes and status texts following every step.

#include "UiFixture.h"
#include "selection/StatusTexts.h"

#include <QMenu>
#include <QMenuBar>

namespace zv {

using test::Click;
using test::Column;
using test::Pane;
using test::RowOf;
using test::StartedApp;
using test::Trigger;

namespace {

QAction* ActionOf(CMainFrame& frame, const char* name) {
    return frame.findChild<QAction*>(QString::fromLatin1(name));
}

// The rows of the selection pane and the status texts of the selection.
QStringList Shown(CMainFrame& frame) {
    return Column(frame.SelectionPane()->model(), 1)
           << Pane(frame, kPaneSelectionCount) << Pane(frame, kPaneSelectionSize)
           << Pane(frame, kPaneSelectionDuration);
}

void AddAllOf(CMainFrame& frame, const QString& performer) {
    Click(frame.PerformerPane(), RowOf(frame.PerformerPane()->model(), performer));
    Trigger(frame, "ID_ADD_ALL");
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theItemsCloseTheMenuWithTheirKeys() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        QMenu* menu = frame.menuBar()->actions().at(2)->menu();
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), 8);
        QCOMPARE(items.at(6), ActionOf(frame, "ID_EDIT_UNDO"));
        QCOMPARE(items.at(7), ActionOf(frame, "ID_EDIT_REDO"));
        QCOMPARE(items.at(6)->text(), QStringLiteral("Ponisti"));
        QCOMPARE(items.at(7)->text(), QStringLiteral("Ponovi"));
        QCOMPARE(items.at(6)->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)}));
        QCOMPARE(items.at(7)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    }

    // Each key as the user presses it on the window, with the items greyed out in step.
    void theKeysTakeEditsBackAndDoThemAgain_data() {
        QTest::addColumn<int>("redoKey");
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z);
    }
    void theKeysTakeEditsBackAndDoThemAgain() {
        QFETCH(int, redoKey);
        const Qt::KeyboardModifiers redoModifiers =
            redoKey == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        QAction* undo = ActionOf(frame, "ID_EDIT_UNDO");
        QAction* redo = ActionOf(frame, "ID_EDIT_REDO");
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        // The status texts of an empty selection (before the first edit the panes show their
        // initial texts).
        const QStringList empty{test::Text(SelectionCountText(0)), test::Text(MegabytesText(0.0f)),
                                test::Text(DurationText(0))};

        AddAllOf(frame, test::shown::kDjordje);
        const QStringList added = Shown(frame);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        // "Obrisi sve" answered with Yes.
        s.messages.answers = {true};
        Trigger(frame, "ID_REMOVE_ALL_BUTTON");
        QCOMPARE(Column(frame.SelectionPane()->model()).size(), 0);
        const QStringList removed = Shown(frame);

        QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Shown(frame), added);
        QVERIFY(undo->isEnabled());
        QVERIFY(redo->isEnabled());
        QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Shown(frame), empty);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!s.app.Doc().IsModified());
        QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier); // greyed: nothing happens
        QCOMPARE(Shown(frame), empty);

        QTest::keyClick(&frame, static_cast<Qt::Key>(redoKey), redoModifiers);
        QCOMPARE(Shown(frame), added);
        QVERIFY(s.app.Doc().IsModified());
        QTest::keyClick(&frame, static_cast<Qt::Key>(redoKey), redoModifiers);
        QCOMPARE(Shown(frame), removed);
        QVERIFY(!redo->isEnabled());
    }

    // The keys reach the document from whichever pane has the keyboard.
    void ctrlZWorksWithTheFocusInTheSelectionPane() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        AddAllOf(frame, test::shown::kDjordje);
        AddAllOf(frame, test::shown::kCeda);
        const int all = frame.SelectionPane()->model()->rowCount();
        Click(frame.SelectionPane(), 0);
        frame.SelectionPane()->setFocus();
        QTest::keyClick(frame.SelectionPane(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(frame.SelectionPane()->model()->rowCount(), 3);
        QTest::keyClick(frame.SelectionPane(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(frame.SelectionPane()->model()->rowCount(), all);
    }
};

} // namespace zv

QTEST_MAIN(zv::UndoTest)
#include "UndoTest.moc"
