// The main window on a small catalogue: start-up, the panes' mouse and keys, the menus, prompts
// and tooltips, and the commands carried to the document.

#include "UiFixture.h"
#include "base/UserTexts.h"
#include "selection/StatusTexts.h"
#include "ui/CLeftView.h"
#include "ui/CListaIzvodjaca.h"
#include "ui/CMainFrame.h"
#include "ui/CPesnarikView.h"
#include "ui/TextCodec.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace zv {

using test::Click;
using test::Column;
using test::Pane;
using test::RowCentre;
using test::RowOf;
using test::StartedApp;

// Drives the real main window with synthesised mouse, key and timer events and reads the result
// back from the pane models, the status panes, the message boxes and the document. Apart from the
// chooser-name test, which starts CPesnarikApp itself, the test functions build their own
// StartedApp, so markings and selections do not carry over from one to the next. The override
// cursor and the clipboard belong to the whole process or desktop and outlive a window. Functions
// ending in _data supply the rows that their namesake reads with QFETCH. Modal boxes are answered
// from a timer queued before the call that opens them, since that call does not return until the
// box closes.
class MainFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpShowsTheCatalogueAndTheInitialStatusTexts() {
        StartedApp s;
        QVERIFY(s.started);
        CMainFrame& frame = s.app.Frame();
        QCOMPARE(frame.windowTitle(),
                 QStringLiteral(
                     "Zvukomat - Muzicki servis Melodija   www.melodija.example   info@melodija.example"));
        // The chooser is expected in alphabetical order with its first line current. The
        // performers below are already those of that first list, without the chooser being
        // touched.
        QComboBox* chooser = frame.ListChooser();
        QStringList lines;
        for (int i = 0; i < chooser->count(); ++i)
            lines << chooser->itemText(i);
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("Narodne"), QStringLiteral("Utf"), QStringLiteral("Zabavne")}));
        QCOMPARE(chooser->currentIndex(), 0);
        QStringList performers = Column(frame.PerformerPane()->model());
        // Sorting the copy leaves the pane's own row order out of this check. QString sorts by
        // code unit, so Ana comes first, then Č (U+010C), then Đ (U+0110).
        performers.sort();
        QCOMPARE(performers, (QStringList{QStringLiteral("Ana"), QStringLiteral(u"Čeda Živković"),
                                          QStringLiteral(u"Đorđe Balašević")}));
        // No performer is marked at the start, so there are no songs to show yet.
        QCOMPARE(frame.SongPane()->model()->rowCount(), 0);
        QCOMPARE(Pane(frame, 0), QStringLiteral("Ready"));
        // Pane 0 is the prompt line and is checked on its own above. Panes 1 to 5 use their number
        // directly as index into the table of initial texts, so entry 0 is not compared here.
        for (int pane = 1; pane <= 5; ++pane)
            QCOMPARE(Pane(frame, pane), QString::fromLatin1(text::kInitialPaneTexts[pane]));
        QVERIFY(s.messages.shown.empty());
    }

    void listChooserNamesAreFileNames() {
        test::Catalogue catalogue;
        // The bytes C5 A0 are the UTF-8 form of Š, so the file name must reach the chooser decoded
        // and without its .lst ending. The file has to exist before InitInstance runs, because the
        // chooser is checked straight after start-up. It is expected at index 3, as the fourth
        // line.
        catalogue.Write("\xC5\xA0lageri.lst",
                        "h\r\nh\r\n" + test::ListLine("2024", "03:00", "1", "Ana", "A", "K"));
        StartOptions options;
        options.listsFolder = catalogue.Folder();
        options.personalDataPath = catalogue.PersonalDataPath();
        CPesnarikApp app;
        QVERIFY(app.InitInstance(options));
        QCOMPARE(app.Frame().ListChooser()->itemText(3), QStringLiteral(u"Šlageri"));
    }

    void messagesAndQuestionsAreBoxesCaptionedZvukomat() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        QStringList seen;
        // Answers each box as it opens: records caption, text and buttons, then presses one.
        auto answer = [&seen](QMessageBox::StandardButton press) {
            // A delay of 0 does not run the lambda here. It waits in the event queue until
            // ShowMessage or AskYesNo enters the box's own event loop, and by then the box is the
            // active modal widget. The timer must therefore be queued before the call, and one
            // answer serves one box.
            QTimer::singleShot(0, [&seen, press] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr)
                    return;
                QStringList labels;
                for (QAbstractButton* button : box->buttons())
                    labels << button->text();
                // The order of the buttons depends on the platform's style, so the labels are
                // sorted before they are joined. A question gives "Da,Ne" wherever the buttons
                // stand.
                labels.sort();
                seen << box->windowTitle() + QStringLiteral("|") + box->text() + QStringLiteral("|") +
                            QString::number(box->standardButtons().toInt()) + QStringLiteral("|") +
                            labels.join(QLatin1Char(','));
                // The click closes the box and lets the waiting call return, so everything to be
                // recorded is read before it.
                box->button(press)->click();
            });
        };
        answer(QMessageBox::Ok);
        // The message is passed as bytes in the Windows code page, where 8A is Š. The expected
        // text below therefore ends in the decoded letter.
        frame.ShowMessage("Poruka \x8A");
        answer(QMessageBox::No);
        QVERIFY(!frame.AskYesNo("Pitanje ?"));
        answer(QMessageBox::Yes);
        QVERIFY(frame.AskYesNo("Pitanje ?"));
        // The expected button sets are turned into numbers from Qt's own flags, in the same way as
        // the recorded ones, so no numeric value is written into the test.
        const QString ok = QString::number(QMessageBox::StandardButtons(QMessageBox::Ok).toInt());
        const QString yesNo = QString::number((QMessageBox::Yes | QMessageBox::No).toInt());
        QCOMPARE(seen,
                 (QStringList{QStringLiteral(u"Zvukomat|Poruka Š|") + ok + QStringLiteral("|OK"),
                              QStringLiteral("Zvukomat|Pitanje ?|") + yesNo + QStringLiteral("|Da,Ne"),
                              QStringLiteral("Zvukomat|Pitanje ?|") + yesNo + QStringLiteral("|Da,Ne")}));
    }

    // Only Da and Ne answer a question. Esc and the title bar's close button would answer Ne, which
    // to the question whether to save the selection means losing it.
    void aQuestionIsAnsweredOnlyByItsButtons() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        QStringList openAfter;
        // Runs inside AskYesNo's event loop and tries both ways of dismissing the box before
        // pressing a button. Each attempt that leaves the box modal and visible adds its name to
        // openAfter, so a failure shows which of the two closed it.
        QTimer::singleShot(0, [&openAfter] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            // A real key press goes to the widget with the focus, usually a button, and travels up
            // to the box from there. The box itself receives it when nothing in it has the focus.
            QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Escape);
            if (QApplication::activeModalWidget() == box && box->isVisible())
                openAfter << QStringLiteral("Esc");
            box->windowHandle()->close(); // as the window system asks on a click of the close button
            if (QApplication::activeModalWidget() == box && box->isVisible())
                openAfter << QStringLiteral("close button");
            // Yes is pressed last because the call cannot return without an answer. The true
            // result also shows that neither earlier attempt was taken as Ne.
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(frame.AskYesNo("Da li zelite snimanje izabrane liste pesama ?"));
        QCOMPARE(openAfter, (QStringList{QStringLiteral("Esc"), QStringLiteral("close button")}));
    }

    void aRectangleFromAnEmptyPartMarksTheRowsItTouches() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Click(frame.PerformerPane(),
              RowOf(frame.PerformerPane()->model(), QStringLiteral(u"Đorđe Balašević")));
        CLeftView* songs = frame.SongPane();
        // The performer has three songs, rows 0 to 2, so a point 60 pixels below the centre of row
        // 2 should lie under the last row. The check on indexAt makes sure of it, since on a
        // taller row the drag would begin on an item and not test the empty part.
        QPoint empty = RowCentre(songs, 2) + QPoint(0, 60);
        QVERIFY(!songs->indexAt(empty).isValid());
        QTest::mousePress(songs->viewport(), Qt::LeftButton, {}, empty);
        // The drag goes upwards from below row 2 to the centre of row 1. The rectangle touches
        // rows 2 and 1 but not row 0, hence {1, 2}.
        QTest::mouseMove(songs->viewport(), RowCentre(songs, 1));
        QTest::mouseRelease(songs->viewport(), Qt::LeftButton, {}, RowCentre(songs, 1));
        QCOMPARE(songs->MarkedSongRows(), (std::vector<int>{1, 2}));
    }

    void thePanesHaveTheirColumnsColoursAndNoSort() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        struct Expected {
            ListPaneView* pane;
            QStringList headers;
            QVariant colour;
        };
        // An empty QVariant means that the model names no text colour and the view keeps its
        // default. The other two panes must return exactly these colours for the cells of every
        // column.
        const Expected panes[] = {
            {frame.PerformerPane(), {QStringLiteral("Izvodjac-kompilacija")}, QVariant()},
            {frame.SongPane(),
             {QStringLiteral("Pesma"), QStringLiteral("Velicina"), QStringLiteral("Vreme")},
             QColor(0, 0, 238)},
            {frame.SelectionPane(),
             {QStringLiteral("Naziv izvodjaca"), QStringLiteral("Naziv pesme")},
             QColor(255, 51, 0)},
        };
        // Row 0 must exist in all three panes, or its cells would return no colour at all. The
        // click fills the song pane and AddShownSongs then fills the selection pane from it, so
        // the order of these two calls matters.
        Click(frame.PerformerPane(), 0);
        s.app.Doc().AddShownSongs();
        for (const Expected& e : panes) {
            QAbstractItemModel* model = e.pane->model();
            QCOMPARE(model->columnCount(), e.headers.size());
            for (int c = 0; c < model->columnCount(); ++c) {
                QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), e.headers.at(c));
                QCOMPARE(model->index(0, c).data(Qt::ForegroundRole), e.colour);
            }
            QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole), QVariant());
            QCOMPARE(e.pane->selectionMode(), QAbstractItemView::ExtendedSelection);
            QCOMPARE(e.pane->selectionBehavior(), QAbstractItemView::SelectRows);
            // A click on the header changes no row.
            QStringList before = Column(model);
            // The point lies 5 pixels inside the first column's header, where a view with sorting
            // switched on would reorder its rows. Comparing the first column before and after
            // shows that the click did not.
            QTest::mouseClick(e.pane->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(e.pane->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
            QCOMPARE(Column(model), before);
        }
    }

    void theWaitCursorCoversNestedWaits() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        // The override cursor is shared by the whole application, so the test first makes sure
        // that none is set. Otherwise the null checks further down would prove nothing about
        // BeginWait and EndWait.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        frame.BeginWait();
        frame.BeginWait();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Two waits were begun, so the first end must leave the cursor in place and the second
        // must remove it. This lets a command that waits call another one that does the same.
        frame.EndWait();
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        frame.EndWait();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        frame.EndWait(); // one end too many changes nothing
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // A question asked while a command waits (the capacity question of an add) shows the
        // arrow; the wait cursor is back when it is answered.
        frame.BeginWait();
        // Starts as a shape that neither the wait nor the question uses. If the timer never ran,
        // the comparison with the arrow would fail instead of passing by chance.
        Qt::CursorShape asked = Qt::BlankCursor;
        QTimer::singleShot(0, [&asked] {
            // The shape is read while the box is still open, because answering it brings the wait
            // cursor back.
            asked = QGuiApplication::overrideCursor()->shape();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::No)->click();
        });
        QVERIFY(!frame.AskYesNo("Pitanje ?"));
        QCOMPARE(asked, Qt::ArrowCursor);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Ends the wait begun for the question, so that no override cursor is left for the tests
        // that follow.
        frame.EndWait();
    }

    void statusPanesKeepTheWidthOfTheirInitialTexts() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        std::vector<int> widths;
        for (int pane = 1; pane <= 5; ++pane) {
            QLabel* label = frame.StatusPane(pane);
            // The label must at least hold its initial text at its own font, whatever font the
            // platform chooses. No fixed pixel width is assumed.
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            widths.push_back(label->width());
        }
        // A new text in pane 1 must resize neither that pane nor its neighbours. The widths were
        // stored from pane 1 on, so pane 1 is at index 0 and pane 5 at index 4.
        frame.SetPaneText(1, "123456 pesama");
        for (int pane = 1; pane <= 5; ++pane)
            QCOMPARE(frame.StatusPane(pane)->width(), widths[static_cast<std::size_t>(pane - 1)]);
    }

    void aClickAndTheArrowKeysShowAPerformersSongs() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        CListaIzvodjaca* performers = frame.PerformerPane();
        QAbstractItemModel* songs = frame.SongPane()->model();
        // The row is looked up by name, as the order of the performers is not assumed. The check
        // that follows stops the test if the name is not found, before a click on a row that does
        // not exist.
        int djordje = RowOf(performers->model(), QStringLiteral(u"Đorđe Balašević"));
        QVERIFY(djordje >= 0);
        Click(performers, djordje);
        QCOMPARE(Column(songs),
                 (QStringList{QStringLiteral(u"Šta će mi"), QStringLiteral("Ne lomi mi bagrenje"),
                              QStringLiteral("Panonski mornar")}));
        QCOMPARE(Column(songs, 1), (QStringList{QStringLiteral("1.00 MB"), QStringLiteral("2.00 MB"),
                                                QStringLiteral("1.00 MB")}));
        QCOMPARE(Column(songs, 2),
                 (QStringList{QStringLiteral("03:00"), QStringLiteral("04:30"), QStringLiteral("02:00")}));
        // Both texts follow from the columns above: three songs, and 1.00 + 2.00 + 1.00 = 4.0 MB.
        QCOMPARE(Pane(frame, 1), QString::fromStdString(SongCountText(3)));
        QCOMPARE(Pane(frame, 2), QString::fromStdString(MegabytesText(4.0f)));

        // The keys move the marking and show the songs of the newly marked row.
        performers->setFocus();
        // Home, Down and End visit rows 0, 1 and 2, which are all the performers of this list. The
        // expected number of songs comes from the name found in the row, so the check holds in
        // whatever order the performers stand.
        QTest::keyClick(performers, Qt::Key_Home);
        QCOMPARE(frame.SongPane()->model()->rowCount(), SongsOf(Column(performers->model()).at(0)));
        QTest::keyClick(performers, Qt::Key_Down);
        QCOMPARE(performers->MarkedPerformerRows(), std::vector<int>{1});
        QCOMPARE(frame.SongPane()->model()->rowCount(), SongsOf(Column(performers->model()).at(1)));
        QTest::keyClick(performers, Qt::Key_End);
        QCOMPARE(frame.SongPane()->model()->rowCount(), SongsOf(Column(performers->model()).at(2)));
        // Other keys show nothing new.
        s.app.Doc().ClearSongPane();
        // The pane was emptied first because a reload for the performer already marked would
        // otherwise look the same as no reload. Qt's item views search by typed letters, so a
        // plain A is a key the view might well react to.
        QTest::keyClick(performers, Qt::Key_A);
        QCOMPARE(frame.SongPane()->model()->rowCount(), 0);
    }

    void aClickOnTheSongPaneOnlyMarks() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Click(frame.PerformerPane(),
              RowOf(frame.PerformerPane()->model(), QStringLiteral(u"Đorđe Balašević")));
        QString songCount = Pane(frame, 1);
        Click(frame.SongPane(), 0);
        // With Ctrl held the click adds row 2 to the marking and keeps row 0, while row 1 between
        // them stays unmarked. Neither click may change the song count or put anything into the
        // selection.
        Click(frame.SongPane(), 2, Qt::ControlModifier);
        QCOMPARE(frame.SongPane()->MarkedSongRows(), (std::vector<int>{0, 2}));
        QCOMPARE(Pane(frame, 1), songCount);
        QCOMPARE(s.app.Doc().SelectionEntries().Count(), 0);
    }

    void aUtf8ListFileIsShownAsUtf8() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        QComboBox* chooser = frame.ListChooser();
        chooser->setCurrentIndex(1);
        Q_EMIT chooser->activated(1);
        QCOMPARE(Column(frame.PerformerPane()->model()), QStringList{QStringLiteral(u"Ćira Šuć")});
        Click(frame.PerformerPane(), 0);
        QCOMPARE(Column(frame.SongPane()->model()), QStringList{QStringLiteral(u"Žuta kuća")});
    }

    void theRightButtonLeavesTheMarkingAndOpensTheMenuOnlyForMarkedRows() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        CListaIzvodjaca* performers = frame.PerformerPane();
        QMenu* menu = performers->ContextMenu();
        QVERIFY(menu != nullptr);
        // Nothing marked: no menu, and the press marks nothing.
        QTest::mouseClick(performers->viewport(), Qt::RightButton, {}, RowCentre(performers, 1));
        QVERIFY(performers->MarkedPerformerRows().empty());
        QVERIFY(!menu->isVisible());

        Click(performers, 0);
        // The press lands on row 2 while row 0 is marked. Qt's usual handling would move the
        // marking to the row under the pointer, and the menu's command would then work on another
        // performer than the one marked.
        QTest::mousePress(performers->viewport(), Qt::RightButton, {}, RowCentre(performers, 2));
        QCOMPARE(performers->MarkedPerformerRows(), std::vector<int>{0});
        QVERIFY(!menu->isVisible()); // the menu comes on the release
        QTest::mouseRelease(performers->viewport(), Qt::RightButton, {}, RowCentre(performers, 2));
        // The menu is already visible when the release event returns, so opening it does not block
        // the caller as a modal menu would.
        QVERIFY(menu->isVisible());
        QCOMPARE(performers->MarkedPerformerRows(), std::vector<int>{0});
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().at(0)->text(),
                 QStringLiteral("Ubacivanje pesama selektovanih izvodjaca u izbor"));
        // Closes the popup, which would otherwise stay open and grab mouse and keys.
        menu->hide();
    }

    void theContextMenusHoldTheirOneItem_data() {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("item");
        QTest::newRow("song pane") << QStringLiteral("CLeftView")
                                   << QStringLiteral("Ubaci oznacene pesme u izbor");
        QTest::newRow("selection pane")
            << QStringLiteral("CPesnarikView") << QStringLiteral("Brisanje oznacenih pesama iz izbora");
    }
    void theContextMenusHoldTheirOneItem() {
        QFETCH(QString, pane);
        QFETCH(QString, item);
        StartedApp s;
        // The panes are found by object name, which here equals the class name. Going through
        // ListPaneView lets one test body serve both panes.
        auto* view = s.app.Frame().findChild<ListPaneView*>(pane);
        QVERIFY(view != nullptr);
        QCOMPARE(view->ContextMenu()->actions().size(), 1);
        QCOMPARE(view->ContextMenu()->actions().at(0)->text(), item);
        // Nothing is marked in a freshly started window, and the item is enabled all the same.
        QVERIFY(view->ContextMenu()->actions().at(0)->isEnabled());
    }

    void theMenuBarHoldsTheTextsOfTheTable() {
        StartedApp s;
        const QList<QAction*> popups = s.app.Frame().menuBar()->actions();
        QStringList titles;
        QStringList items;
        for (QAction* popup : popups) {
            titles << popup->text();
            // Held as a const list so that the range loop does not detach and copy it.
            const QList<QAction*> entries = popup->menu()->actions();
            for (QAction* entry : entries) {
                // The items of all four menus go into one list in menu order, so a missing, added
                // or moved item shows up in the comparison. The texts are compared exactly, with
                // their & mnemonics and trailing spaces.
                items << entry->text();
                QVERIFY2(!entry->isSeparator() && !entry->isCheckable(), qPrintable(entry->text()));
            }
        }
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("&Izborna lista  "), QStringLiteral("&Pretrazivanje  "),
                              QStringLiteral("&Formiranje izborne liste  "), QStringLiteral("Pomoc")}));
        QCOMPARE(
            items,
            (QStringList{
                QStringLiteral("Nova izborna lista"), QStringLiteral("Ucitavanje izborne liste"),
                QStringLiteral("Snimanje izborne liste"), QStringLiteral("Izlaz"),
                QStringLiteral("&Nadji izvodjaca"), QStringLiteral("Nadji &pesmu"),
                QStringLiteral("Sortiraj po nazivu &izvodjaca"), QStringLiteral("Sortiraj po &aktulenosti"),
                QStringLiteral("&Ubaci oznacene pesme u izbor"), QStringLiteral("Ubaci sve pesme u izbor"),
                QStringLiteral("&Brisanje oznacenih pesama "),
                QStringLiteral("Brisanje &svih pesama iz izbora"), QStringLiteral("Sortiranje izborne liste"),
                QStringLiteral("Uporedi izbor sa drugim izborom"), QStringLiteral("Ponisti"),
                QStringLiteral("Ponovi"), QStringLiteral("&Uputstvo"), QStringLiteral("&O programu")}));
    }

    void menuItemsShowTheirPromptWhileHighlighted_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("new") << QStringLiteral("ID_SELECTION_NEW")
                             << QStringLiteral("Formiranje nove izborne liste");
        QTest::newRow("add all") << QStringLiteral("ID_ADD_ALL")
                                 << QStringLiteral(
                                        "Ubacivanje svih pesama iz liste pesama odabranog izvodjaca");
        QTest::newRow("instructions")
            << QStringLiteral("ID_HELP_INSTRUCTIONS") << QStringLiteral("Uputstvo za koriscenje programa");
        QTest::newRow("exit") << QStringLiteral("ID_APP_EXIT") << QStringLiteral("Izlaz iz programa");
        // An empty prompt is a case of its own: highlighting such an item must clear pane 0 and
        // not leave "Ready" or the previous prompt there.
        QTest::newRow("sort by name: none") << QStringLiteral("ID_SORT_BY_NAME") << QString();
        QTest::newRow("sort by recency: none") << QStringLiteral("ID_SORT_BY_RECENCY") << QString();
        QTest::newRow("compare: none") << QStringLiteral("ID_SELECTION_COMPARE") << QString();
    }
    void menuItemsShowTheirPromptWhileHighlighted() {
        QFETCH(QString, action);
        QFETCH(QString, prompt);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        auto* item = frame.findChild<QAction*>(action);
        QVERIFY(item != nullptr);
        QMenu* menu = nullptr;
        const QList<QAction*> popups = frame.menuBar()->actions();
        // The item is found by name in the window, but the prompt belongs to a highlight in an
        // open menu. The loop looks for the popup that holds the item, so the rows above need not
        // name it.
        for (QAction* popup : popups) {
            if (popup->menu()->actions().contains(item))
                menu = popup->menu();
        }
        QVERIFY(menu != nullptr);
        menu->popup(QPoint(0, 0));
        // Emits the action's hovered signal without moving a pointer. Hiding the menu afterwards
        // must bring "Ready" back, even for items without a prompt.
        item->hover();
        QCOMPARE(Pane(frame, 0), prompt);
        menu->hide();
        QCOMPARE(Pane(frame, 0), QStringLiteral("Ready"));
    }

    void toolbarButtonsShowPromptAndTooltip_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("about") << QStringLiteral("ID_APP_ABOUT")
                               << QStringLiteral("Podaci o programu i uputstvo za koriscenje")
                               << QStringLiteral("Pomoc");
        QTest::newRow("sort") << QStringLiteral("ID_SELECTION_SORT")
                              << QStringLiteral("Sortiranje izborne liste")
                              << QStringLiteral("Sortiranje lizborne liste");
        QTest::newRow("find song") << QStringLiteral("ID_FIND_SONG") << QStringLiteral("Pronalazenje pesama")
                                   << QStringLiteral("Nadji pesmu");
        QTest::newRow("add marked button") << QStringLiteral("ID_ADD_MARKED_BUTTON")
                                           << QStringLiteral("Ubacivanje oznacenih pesama u izbornu listu")
                                           << QStringLiteral("Ubaci oznacene pesme u izbor");
        QTest::newRow("remove all button") << QStringLiteral("ID_REMOVE_ALL_BUTTON")
                                           << QStringLiteral("Brisanje svih pesama iz izborne liste")
                                           << QStringLiteral("Brisanje svih pesama iz izbora");
    }
    void toolbarButtonsShowPromptAndTooltip() {
        QFETCH(QString, action);
        QFETCH(QString, prompt);
        QFETCH(QString, tooltip);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        auto* item = frame.findChild<QAction*>(action);
        QVERIFY(item != nullptr);
        QToolButton* button = nullptr;
        const QList<QToolBar*> bars = frame.findChildren<QToolBar*>();
        // The action may sit on any of the toolbars. widgetForAction returns null for a bar that
        // does not hold it, and qobject_cast passes that null on, so button is set only by a bar
        // that has the action.
        for (QToolBar* bar : bars) {
            if (auto* found = qobject_cast<QToolButton*>(bar->widgetForAction(item)))
                button = found;
        }
        QVERIFY(button != nullptr);
        QCOMPARE(button->toolTip(), tooltip);
        QEvent enter(QEvent::Enter);
        // The event is sent straight to the button, so the result does not depend on where the
        // real pointer is. Enter must show the prompt and Leave must restore "Ready".
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(Pane(frame, 0), prompt);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(Pane(frame, 0), QStringLiteral("Ready"));
    }

    void theBarsStandInTheirOrderWithTheirTexts() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        QStringList names;
        const QList<QToolBar*> bars = frame.findChildren<QToolBar*>();
        std::vector<std::pair<int, QString>> byPosition;
        for (QToolBar* bar : bars)
            byPosition.emplace_back(bar->x(), bar->objectName());
        // findChildren returns the bars as they stand in the object tree, not as they appear on
        // screen. Pairs compare by their first member, so sorting by x gives the order from left
        // to right.
        std::sort(byPosition.begin(), byPosition.end());
        for (const auto& [x, name] : byPosition)
            names << name;
        QCOMPARE(names, (QStringList{QStringLiteral("ListChooserBar"), QStringLiteral("AddBar"),
                                     QStringLiteral("MainToolbar"), QStringLiteral("RemoveBar")}));
        auto texts = [&](const char* bar) {
            QStringList t;
            const QList<QAction*> actions = frame.findChild<QToolBar*>(QString::fromLatin1(bar))->actions();
            for (QAction* a : actions)
                t << a->text();
            return t;
        };
        QCOMPARE(texts("AddBar"), (QStringList{QStringLiteral("Ubaci sve"), QStringLiteral("Ubaci sel.")}));
        // The text buttons are as wide as the desktop asks (80 or 110 pixels).
        auto* addBar = frame.findChild<QToolBar*>(QStringLiteral("AddBar"));
        // The expected width is worked out from the screen the test runs on, so the check holds on
        // narrow and wide desktops alike.
        const int buttonWidth = FrameSizes::ForDesktopWidth(frame.screen()->geometry().width()).textButton;
        QCOMPARE(addBar->widgetForAction(addBar->actions().at(0))->width(), buttonWidth);
        QCOMPARE(texts("RemoveBar"),
                 (QStringList{QStringLiteral("Obrisi sve"), QStringLiteral("Obrisi sel.")}));
        QStringList mainButtons;
        const QList<QAction*> actions = frame.findChild<QToolBar*>(QStringLiteral("MainToolbar"))->actions();
        for (QAction* a : actions) {
            mainButtons << a->objectName();
            QVERIFY(!a->icon().isNull());
        }
        QCOMPARE(mainButtons,
                 (QStringList{QStringLiteral("ID_SELECTION_NEW"), QStringLiteral("ID_SELECTION_OPEN"),
                              QStringLiteral("ID_SELECTION_SAVE"), QStringLiteral("ID_FIND_SONG"),
                              QStringLiteral("ID_FIND_PERFORMER"), QStringLiteral("ID_SELECTION_SORT"),
                              QStringLiteral("ID_APP_ABOUT")}));
    }

    void sizesFollowTheDesktopWidth() {
        // 1000 and 1001 are the two sides of the limit: a desktop 1000 pixels wide still gets the
        // narrow sizes. In both sets the chooser is 5 pixels narrower than the performer pane, 230
        // to 225 and 300 to 295.
        FrameSizes narrow = FrameSizes::ForDesktopWidth(1000);
        FrameSizes wide = FrameSizes::ForDesktopWidth(1001);
        QCOMPARE(narrow.performerPane, 230);
        QCOMPARE(narrow.ListChooserWidth(), 225);
        QCOMPARE(narrow.textButton, 80);
        QCOMPARE(narrow.songColumns, (std::vector<int>{190, 70, 40}));
        QCOMPARE(narrow.selectionColumns, (std::vector<int>{140, 155}));
        QCOMPARE(narrow.performerColumns, std::vector<int>{212});
        QCOMPARE(wide.performerPane, 300);
        QCOMPARE(wide.ListChooserWidth(), 295);
        QCOMPARE(wide.textButton, 110);
        QCOMPARE(wide.songColumns, (std::vector<int>{270, 80, 50}));
        QCOMPARE(wide.selectionColumns, (std::vector<int>{167, 170}));
        QCOMPARE(wide.performerColumns, std::vector<int>{284});

        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        // On 1024 x 768 the window starts at (5, 5) and is 1014 wide, so it ends at 1019 and
        // leaves 5 pixels on the right as well. With a height of 733 it ends at 738, which leaves
        // 30 pixels below.
        frame.PlaceOnDesktop(QRect(0, 0, 1024, 768));
        QCOMPARE(frame.pos(), QPoint(5, 5));
        QCOMPARE(frame.size(), QSize(1014, 733));
    }

    void editingKeysAreTakenByTheWindow() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        // One action holds all these shortcuts, so the window consumes the keys before a pane sees
        // them. Without it Qt's item views would answer Ctrl+C by copying the current cell.
        auto* editing = frame.findChild<QAction*>(QStringLiteral("EditingKeys"));
        QVERIFY(editing != nullptr);
        const QList<QKeySequence> keys = editing->shortcuts();
        for (const char* key :
             {"Alt+Backspace", "Ctrl+X", "Shift+Del", "Ctrl+C", "Ctrl+Ins", "Ctrl+V", "Shift+Ins"})
            QVERIFY2(keys.contains(QKeySequence(QString::fromLatin1(key))), key);
        // Copying in a pane puts nothing on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("prazno"));
        CListaIzvodjaca* performers = frame.PerformerPane();
        Click(performers, 0);
        performers->setFocus();
        QTest::keyClick(performers, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(performers, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("prazno"));
    }

private:
    // Gives the number of songs for the performers of the first list, with 1 for Ana as the
    // remaining case. A performer added to that list with another number of songs needs a branch
    // here. It is not a slot, so Qt Test does not run it as a test.
    static int SongsOf(const QString& performer) {
        if (performer == QStringLiteral(u"Đorđe Balašević"))
            return 3;
        if (performer == QStringLiteral(u"Čeda Živković"))
            return 2;
        return 1;
    }
};

} // namespace zv

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(zv::MainFrameTest)
#include "MainFrameTest.moc"
