// Drag and drop between the panes in the real window: the data of a drag from each pane dropped
// on the song pane and the selection pane, the cursor each pane shows, the row a drop lands on,
// and that data from outside the program changes nothing.

#include "UiFixture.h"
#include "base/UserTexts.h"
#include "selection/StatusTexts.h"
#include "ui/PaneDrag.h"

#include <memory>

namespace zv {

using test::Column;
using test::Text;
using namespace test::shown;
using test::DropOn;
using test::Mark;
using test::Pane;
using test::RowCentre;
using test::RowOf;
using test::StartedApp;
using test::Trigger;

namespace {

// Column 1 holds the titles, the default here; column 0 holds the performers.
QStringList Selected(StartedApp& s, int column = 1) {
    return Column(s.app.Frame().SelectionPane()->model(), column);
}

// A point in the middle of the pane's empty part below its rows.
QPoint BelowTheRows(QAbstractItemView* pane) {
    // An empty pane has no last row to measure from, so a fixed point near its top serves.
    // Otherwise the point is 20 pixels under the last row's bottom edge, in the viewport
    // coordinates that visualRect() uses.
    int rows = pane->model()->rowCount();
    int y = rows == 0 ? 5 : pane->visualRect(pane->model()->index(rows - 1, 0)).bottom() + 20;
    return {10, y};
}

// Đorđe's three songs in the selection, in the list's order, as if just saved; nothing marked.
void SelectDjordjesSongs(StartedApp& s) {
    // The click has to come first: it fills the song pane with the performer's songs, which the
    // command then adds.
    CMainFrame& frame = s.app.Frame();
    test::Click(frame.PerformerPane(), RowOf(frame.PerformerPane()->model(), kDjordje));
    Trigger(frame, "ID_ADD_ALL");
    // The click left the performer marked. A mark that stayed would go along in a later drag from
    // that pane.
    frame.PerformerPane()->clearSelection();
    // Adding songs set the flag. With it cleared, a later IsModified() tells about the drop under
    // test and not about this preparation.
    s.app.Doc().SetModifiedFlag(false);
    QCOMPARE(Selected(s), (QStringList{kSta, kNeLomi, kPanonski}));
}

} // namespace

// Apart from the first test, which uses the mouse, the drags are made by hand: BeginDrag() or
// MakePaneDragData() supplies the data and DropOn() delivers it. Each test starts its own program,
// so the document's record of the last drag begins at kNoPane.
class DragDropTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMouseDragFromAMarkedRowStartsADragOfThatPane_data() {
        QTest::addColumn<int>("pane");
        QTest::newRow("performers") << int(kPerformerPane);
        QTest::newRow("songs") << int(kSongPane);
        QTest::newRow("selection") << int(kSelectionPane);
    }
    void aMouseDragFromAMarkedRowStartsADragOfThatPane() {
        QFETCH(int, pane);
        StartedApp s;
        SelectDjordjesSongs(s);
        CMainFrame& frame = s.app.Frame();
        ListPaneView* from = pane == kPerformerPane ? static_cast<ListPaneView*>(frame.PerformerPane())
                             : pane == kSongPane    ? static_cast<ListPaneView*>(frame.SongPane())
                                                    : static_cast<ListPaneView*>(frame.SelectionPane());
        // Marks the row the drag starts from. The check below shows that a click alone does not
        // count as a drag.
        test::Click(from, 1);
        QCOMPARE(s.app.Doc().DragSource(), int(kNoPane));
        const QPoint start = RowCentre(from, 1);
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, start);
        // A Qt item view enters its dragging state on a first move and starts the drag on a later
        // one, once the pointer is beyond the start distance. Hence two moves, both well past the
        // usual few pixels.
        QTest::mouseMove(from->viewport(), start + QPoint(40, 0));
        QTest::mouseMove(from->viewport(), start + QPoint(80, 0));
        QTest::mouseRelease(from->viewport(), Qt::LeftButton, {}, start + QPoint(80, 0));
        // The document's record is the evidence that a drag began, and from which pane.
        QCOMPARE(s.app.Doc().DragSource(), pane);
    }

    void theTargetsShowTheLinkCursorAndThePerformerPaneTakesNothing() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Mark(frame.PerformerPane(), {0});
        for (ListPaneView* pane : std::initializer_list<ListPaneView*>{
                 frame.PerformerPane(), frame.SongPane(), frame.SelectionPane()})
            QVERIFY2(pane->dragDropMode() != QAbstractItemView::NoDragDrop && pane->dragEnabled(),
                     qPrintable(pane->objectName()));
        // The caller owns the data. One object serves several drops here, because dropping does
        // not consume it.
        std::unique_ptr<QMimeData> data(frame.PerformerPane()->BeginDrag());

        for (QAbstractItemView* target :
             std::initializer_list<QAbstractItemView*>{frame.SongPane(), frame.SelectionPane()}) {
            // In a scroll area the drag events arrive at the viewport, so the viewport is what
            // must accept drops.
            QVERIFY(target->viewport()->acceptDrops());
            // Copy is offered along with link, so the link action in the answers is the pane's own
            // choice and not the only one possible.
            test::DropAnswer answer =
                DropOn(target, data.get(), QPoint(10, 5), Qt::LinkAction | Qt::CopyAction);
            QVERIFY(answer.enterAccepted);
            QCOMPARE(answer.enterAction, Qt::LinkAction);
            QVERIFY(answer.moveAccepted);
            QCOMPARE(answer.moveAction, Qt::LinkAction);
            QVERIFY(answer.dropAccepted);
        }
        // Neither the performer pane nor anything around it takes a drop: the cursor says so.
        CListaIzvodjaca* performers = frame.PerformerPane();
        QVERIFY(!performers->acceptDrops() && !performers->viewport()->acceptDrops());
        // Qt hands a drag over a widget that refuses drops to the nearest ancestor that accepts
        // them. One accepting parent would therefore change the cursor over this pane.
        for (QWidget* w = performers->parentWidget(); w != nullptr; w = w->parentWidget())
            QVERIFY(!w->acceptDrops());
        test::DropAnswer answer = DropOn(performers, data.get(), RowCentre(performers, 0));
        QVERIFY(!answer.enterAccepted && !answer.moveAccepted && !answer.dropAccepted);
    }

    // songPane and selection are the titles expected after the drop; mb and seconds are the
    // selection's totals, used only when it is not empty.
    void dropsFromEachPane_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("songPane");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<float>("mb");
        QTest::addColumn<int>("seconds");
        const QStringList ana{QStringLiteral("Jedina")};
        // Two performers are marked, yet the song pane shows one performer's songs: those of the
        // first marked row in list order.
        QTest::newRow("performers on the song pane: the first one's songs")
            << int(kPerformerPane) << int(kSongPane) << QStringList{kSta, kNeLomi, kPanonski} << QStringList{}
            << 0.0f << 0;
        // Ana's song was on show before, but after this drop the song pane is empty. The total is
        // 4 MB from the first performer and 3.5 MB from the second, with a length of 940 seconds.
        QTest::newRow("performers on the selection: all their songs")
            << int(kPerformerPane) << int(kSelectionPane) << QStringList{}
            << QStringList{kSta, kNeLomi, kPanonski, QStringLiteral("Prva"), QStringLiteral("Druga")} << 7.5f
            << 180 + 270 + 120 + 300 + 70;
        QTest::newRow("songs on the selection: the marked ones")
            << int(kSongPane) << int(kSelectionPane) << ana << ana << 1.0f << 213;
        QTest::newRow("songs on the song pane: nothing")
            << int(kSongPane) << int(kSongPane) << ana << QStringList{} << 0.0f << 0;
        // The selection is empty here, so this drag carries no rows, though it still has data and
        // a recorded source.
        QTest::newRow("selection rows on the song pane: nothing")
            << int(kSelectionPane) << int(kSongPane) << ana << QStringList{} << 0.0f << 0;
    }
    // Ana's one song is shown; Đorđe and Čeda (in this order) are marked among the performers,
    // Ana's song among the songs.
    void dropsFromEachPane() {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QStringList, songPane);
        QFETCH(QStringList, selection);
        QFETCH(float, mb);
        QFETCH(int, seconds);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        CListaIzvodjaca* performers = frame.PerformerPane();
        // The click shows Ana's song; the marks set next change which performers are marked but
        // leave the song pane as it is.
        test::Click(performers, RowOf(performers->model(), QStringLiteral("Ana")));
        // Čeda is named first on purpose: the expected titles begin with Đorđe's, so the order
        // comes from the list and not from the order of marking.
        Mark(performers, {RowOf(performers->model(), kCeda), RowOf(performers->model(), kDjordje)});
        Mark(frame.SongPane(), {0});
        // The casts give the branches of the conditional one common type, which unrelated pane
        // pointers lack.
        ListPaneView* from = source == kPerformerPane ? static_cast<ListPaneView*>(performers)
                             : source == kSongPane    ? static_cast<ListPaneView*>(frame.SongPane())
                                                      : static_cast<ListPaneView*>(frame.SelectionPane());
        QAbstractItemView* to =
            target == kSongPane ? static_cast<QAbstractItemView*>(frame.SongPane()) : frame.SelectionPane();

        std::unique_ptr<QMimeData> data(from->BeginDrag());
        // BeginDrag() itself records the source in the document, before anything is dropped.
        QCOMPARE(s.app.Doc().DragSource(), source);
        DropOn(to, data.get(), BelowTheRows(to));

        QCOMPARE(Column(frame.SongPane()->model()), songPane);
        QCOMPARE(Selected(s), selection);
        // A drop that adds nothing must leave the start-up texts in panes 3 to 5, not replace them
        // with zero totals.
        if (selection.isEmpty()) {
            for (int pane : {3, 4, 5})
                QCOMPARE(Pane(frame, pane), QString::fromLatin1(text::kInitialPaneTexts[pane]));
        } else {
            QCOMPARE(Pane(frame, 3), Text(SelectionCountText(static_cast<int>(selection.size()))));
            QCOMPARE(Pane(frame, 4), Text(MegabytesText(mb)));
            QCOMPARE(Pane(frame, 5), Text(DurationText(seconds)));
        }
        if (target == kSongPane && source == kPerformerPane) {
            QCOMPARE(Pane(frame, 1), Text(SongCountText(3)));
            QCOMPARE(Pane(frame, 2), Text(MegabytesText(4.0f)));
        }
        // Filling the song pane is no change to the document; adding songs to the selection is.
        QCOMPARE(s.app.Doc().IsModified(), !selection.isEmpty());
    }

    // Inside a row the answer is that row, and below the rows it is the last one. The top pixel
    // line of a row counts as a border and gives 0 whichever row it belongs to, so "top 2" yields
    // 0 and not 1 or 2.
    void theRowADropLandsOn_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("row");
        QTest::newRow("inside a row") << QStringLiteral("centre 1") << 1;
        QTest::newRow("low inside the last row") << QStringLiteral("low 2") << 2;
        QTest::newRow("on the border above row 1") << QStringLiteral("top 1") << 0;
        QTest::newRow("on the border above row 2") << QStringLiteral("top 2") << 0;
        QTest::newRow("below the last row") << QStringLiteral("below") << 2;
        QTest::newRow("just below the last row") << QStringLiteral("end") << 2;
    }
    void theRowADropLandsOn() {
        QFETCH(QString, where);
        QFETCH(int, row);
        StartedApp s;
        SelectDjordjesSongs(s);
        CPesnarikView* pane = s.app.Frame().SelectionPane();
        // visualRect() works in viewport coordinates, as the point given to DropRowFromPoint()
        // must. QRect's bottom is the last pixel inside, so "low 2" is still in the row and "end",
        // one pixel further down, is just outside it.
        auto rect = [pane](int r) { return pane->visualRect(pane->model()->index(r, 0)); };
        QPoint point;
        if (where == QStringLiteral("centre 1"))
            point = rect(1).center();
        else if (where == QStringLiteral("low 2"))
            point = rect(2).bottomLeft();
        else if (where.startsWith(QStringLiteral("top")))
            point = rect(where.back().digitValue()).topLeft();
        else if (where == QStringLiteral("end"))
            point = rect(2).bottomLeft() + QPoint(0, 1);
        else
            point = BelowTheRows(pane);
        QCOMPARE(pane->DropRowFromPoint(point), row);
    }

    // Rows moved down land after the target row, and rows moved up land before it. With rows A, B,
    // C, dropping A on C gives B, C, A, while dropping C on A gives C, A, B.
    void movingSelectionRowsByDrop_data() {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first on the last")
            << QList<int>{0} << QStringLiteral("row 2") << QStringList{kNeLomi, kPanonski, kSta};
        QTest::newRow("last on the first")
            << QList<int>{2} << QStringLiteral("row 0") << QStringList{kPanonski, kSta, kNeLomi};
        // Below the rows means the last row as target, so both marked rows go behind it and keep
        // their order between themselves.
        QTest::newRow("two below the rows")
            << QList<int>{0, 1} << QStringLiteral("below") << QStringList{kPanonski, kSta, kNeLomi};
        // The border above row 1 gives row 0 as the target, so the row goes to the top and not
        // between the first two.
        QTest::newRow("the last on a border: to the top")
            << QList<int>{2} << QStringLiteral("border") << QStringList{kPanonski, kSta, kNeLomi};
    }
    void movingSelectionRowsByDrop() {
        QFETCH(QList<int>, marked);
        QFETCH(QString, where);
        QFETCH(QStringList, order);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        SelectDjordjesSongs(s);
        // Taken before the drag, because a move reorders rows and must leave count, size and
        // length as they were.
        const QStringList status{Pane(frame, 3), Pane(frame, 4), Pane(frame, 5)};
        CPesnarikView* pane = frame.SelectionPane();
        Mark(pane, marked);
        std::unique_ptr<QMimeData> data(pane->BeginDrag());
        QPoint point = where == QStringLiteral("below") ? BelowTheRows(pane)
                       : where == QStringLiteral("border")
                           ? pane->visualRect(pane->model()->index(1, 0)).topLeft()
                           : RowCentre(pane, where.back().digitValue());
        DropOn(pane, data.get(), point);
        QCOMPARE(Selected(s), order);
        QCOMPARE(Selected(s, 0), QStringList(3, kDjordje));
        // The marks are dropped after a move, so they do not stay behind on rows that now hold
        // other songs.
        QVERIFY(pane->MarkedSelectionRows().empty());
        QCOMPARE((QStringList{Pane(frame, 3), Pane(frame, 4), Pane(frame, 5)}), status);
        QVERIFY(s.app.Doc().IsModified());
    }

    void dropsFromOutsideChangeNothing_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("actions");
        QTest::newRow("text from another program")
            << QStringLiteral("text") << int(Qt::CopyAction | Qt::LinkAction);
        QTest::newRow("our type from another run") << QStringLiteral("other run") << int(Qt::LinkAction);
        QTest::newRow("our type naming no pane") << QStringLiteral("no pane") << int(Qt::LinkAction);
        // The data is genuine, but the panes answer with the link action. When the source offers
        // copy alone they must refuse.
        QTest::newRow("a real drag that offers no link") << QStringLiteral("ours") << int(Qt::CopyAction);
    }
    // The user last dragged songs from the song pane, so acting on the last drag would add them.
    void dropsFromOutsideChangeNothing() {
        QFETCH(QString, data);
        QFETCH(int, actions);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        SelectDjordjesSongs(s);
        // Puts songs in the song pane that are not in the selection yet; adding them by mistake
        // would make five rows out of three.
        test::Click(frame.PerformerPane(), RowOf(frame.PerformerPane()->model(), kCeda));
        Mark(frame.SongPane(), {0, 1});
        Mark(frame.SelectionPane(), {0});
        // Made for its side effect: the document now remembers the song pane as the last source.
        // This data is never dropped.
        std::unique_ptr<QMimeData> songDrag(frame.SongPane()->BeginDrag());

        std::unique_ptr<QMimeData> dropped;
        if (data == QStringLiteral("text")) {
            dropped = std::make_unique<QMimeData>();
            dropped->setText(QStringLiteral("Prva"));
        } else if (data == QStringLiteral("other run")) {
            dropped = std::make_unique<QMimeData>();
            // Carries the program's own type name with contents written by hand, so recognising
            // the type alone is not enough to accept it.
            dropped->setData(PaneDragType(), QByteArrayLiteral("2 0123456789abcdef"));
        } else if (data == QStringLiteral("no pane")) {
            // MakePaneDragData() returns a plain pointer, which reset() takes over. The type is
            // right, but kNoPane names no source to take rows from.
            dropped.reset(MakePaneDragData(kNoPane));
        } else {
            dropped.reset(MakePaneDragData(kSongPane));
        }
        for (QAbstractItemView* target :
             std::initializer_list<QAbstractItemView*>{frame.SelectionPane(), frame.SongPane()}) {
            test::DropAnswer answer =
                DropOn(target, dropped.get(), RowCentre(target, 0), Qt::DropActions(actions));
            // Refusal is needed at every stage: enter and move decide the cursor the user sees,
            // and the drop decides whether data changes.
            QVERIFY(!answer.enterAccepted && !answer.moveAccepted && !answer.dropAccepted);
        }
        QCOMPARE(Selected(s), (QStringList{kSta, kNeLomi, kPanonski}));
        QCOMPARE(Column(frame.SongPane()->model()),
                 (QStringList{QStringLiteral("Prva"), QStringLiteral("Druga")}));
        QCOMPARE(Pane(frame, 3), Text(SelectionCountText(3)));
        // This holds because the helper cleared the flag and neither the click nor the marks set
        // it again.
        QVERIFY(!s.app.Doc().IsModified());
    }
};

} // namespace zv

// Creates the QApplication that the real window needs, then runs the test slots.
QTEST_MAIN(zv::DragDropTest)
#include "DragDropTest.moc"
