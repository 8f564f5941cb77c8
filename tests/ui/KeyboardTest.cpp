// The keyboard at work: a question or dialog answered with Enter adds nothing afterwards, the
// keyboard starts in the performer pane, and the menus show the keys that work.

#include "UiFixture.h"
#include "ui/CPersonalDataDlg.h"
#include "ui/ModalDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace zv {

using test::Click;
using test::Mark;
using test::RowOf;
using test::StartedApp;
using test::Trigger;

namespace {

// Answers the dialog that opens next as the keyboard does: Enter's press goes to the dialog,
// which closes on it. fill runs first, with the dialog.
void PressEnterInNextDialog(const std::function<void(QWidget*)>& fill = {}) {
    QTimer::singleShot(0, [fill] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return; // the test then finds the dialog's work undone
        if (fill)
            fill(dialog);
        QWidget* focus = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
        QTest::keyPress(focus, Qt::Key_Return);
    });
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Enter's release comes to the pane that has the focus again once the dialog closed on the
    // press. The pane received no press of it and must not add the marked songs or performers.
    void enterThatAnsweredADialogAddsNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("Obrisi sve, song pane") << QStringLiteral("remove all from songs");
        QTest::newRow("Obrisi sve, performer pane") << QStringLiteral("remove all from performers");
        QTest::newRow("Ctrl+S, personal data") << QStringLiteral("save");
        QTest::newRow("comparison message") << QStringLiteral("compare");
    }
    void enterThatAnsweredADialogAddsNothing() {
        QFETCH(QString, path);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        CPesnarikDoc& doc = s.app.Doc();
        s.answers.messages = &s.app.Dialogs(); // the real boxes
        CListaIzvodjaca* performers = frame.PerformerPane();
        CLeftView* songs = frame.SongPane();
        Click(performers, RowOf(performers->model(), test::shown::kDjordje));
        Click(songs, 0);
        Trigger(frame, "ID_ADD_MARKED");
        QCOMPARE(doc.SelectionEntries().Count(), 1);
        Click(songs, 1); // marked, not added
        QWidget* pane = songs;
        std::int32_t expected = 1;
        if (path.startsWith(QStringLiteral("remove all"))) {
            if (path.endsWith(QStringLiteral("performers")))
                pane = performers;
            PressEnterInNextDialog();
            Trigger(frame, "ID_REMOVE_ALL");
            expected = 0;
        } else if (path == QStringLiteral("save")) {
            s.answers.form = &s.app.Dialogs();
            s.dialogs.savePath = s.catalogue.File(QStringLiteral("izbor.izb")).toStdString();
            PressEnterInNextDialog([](QWidget* dialog) {
                auto* form = qobject_cast<CPersonalDataDlg*>(dialog);
                if (form == nullptr)
                    return;
                for (PersonalField field : {kNameField, kStreetField, kPlaceField, kPhoneField, kEmailField})
                    form->Edit(field)->setText(QStringLiteral("x"));
            });
            QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!doc.IsModified());
        } else {
            const std::string other = s.catalogue.File(QStringLiteral("drugi.izb")).toStdString();
            QVERIFY(doc.StoreSelectionFile(other));
            s.dialogs.openPath = other;
            PressEnterInNextDialog();
            Trigger(frame, "ID_SELECTION_COMPARE");
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        pane->setFocus();
        QTest::keyRelease(pane, Qt::Key_Return);
        QCOMPARE(doc.SelectionEntries().Count(), expected);
        if (path == QStringLiteral("save"))
            QVERIFY2(!doc.IsModified(), "the selection just saved is not changed again");

        // Enter pressed and released in the pane adds, as always.
        QTest::keyClick(pane, Qt::Key_Return);
        QVERIFY(doc.SelectionEntries().Count() > expected);
    }

    // A press that went elsewhere is forgotten when the pane loses the focus.
    void aPressBeforeTheFocusLeftIsNoPressOfTheRelease() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        CLeftView* songs = frame.SongPane();
        Click(frame.PerformerPane(), RowOf(frame.PerformerPane()->model(), test::shown::kDjordje));
        Mark(songs, {0});
        QTest::keyPress(songs, Qt::Key_Return);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(songs, &out);
        QTest::keyRelease(songs, Qt::Key_Return);
        QCOMPARE(s.app.Doc().SelectionEntries().Count(), 0);
    }

    void theKeyboardStartsInThePerformerPane() {
        StartedApp s;
        QCOMPARE(s.app.Frame().focusWidget(), static_cast<QWidget*>(s.app.Frame().PerformerPane()));
    }

    void theMenuShowsTheKeysBesideItsItems() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        const std::pair<const char*, QKeySequence> items[] = {
            {"ID_SELECTION_NEW", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"ID_SELECTION_OPEN", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"ID_SELECTION_SAVE", QKeySequence(Qt::CTRL | Qt::Key_S)},
        };
        QMenu* menu = frame.menuBar()->actions().at(0)->menu();
        for (const auto& [name, key] : items) {
            auto* action = frame.findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY(action != nullptr);
            QVERIFY(menu->actions().contains(action));
            QCOMPARE(action->shortcut(), key);
        }
    }
};

} // namespace zv

QTEST_MAIN(zv::KeyboardTest)
#include "KeyboardTest.moc"
