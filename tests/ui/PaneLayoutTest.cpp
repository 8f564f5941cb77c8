// What the panes and the status bar show of their rows and texts: a pane whose rows are all
// replaced starts at its first row and an add shows the last row added; the columns fit their
// pane; rows leave room for the accents of capitals; the status panes show their longest texts.

#include "UiFixture.h"
#include "selection/StatusTexts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>

namespace zv {

using test::Click;
using test::Mark;
using test::RowOf;
using test::StartedApp;
using test::Trigger;

namespace {

// Two lists of 300 performers each; "Velika" also holds Mnogo and Puno with 300 songs each.
void WriteLargeLists(const test::Catalogue& catalogue) {
    const std::string header = "Lista\r\nzaglavlje\r\n";
    std::string velika = header;
    std::string vecka = header;
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(1000 + i);
        velika += test::ListLine("2024-01", "03:00", "1048576", "Izvodjac " + n, "Pesma " + n, "V" + n);
        vecka += test::ListLine("2023-01", "03:00", "1048576", "Drugi " + n, "Druga " + n, "D" + n);
    }
    for (const char* performer : {"Mnogo", "Puno"}) {
        for (int i = 0; i < 300; ++i) {
            const std::string n = std::to_string(1000 + i);
            velika += test::ListLine("2025-01", "03:00", "1048576", performer, "Pesma " + n, performer + n);
        }
    }
    catalogue.Write("Velika.lst", velika);
    catalogue.Write("Vecka.lst", vecka);
}

void ChooseList(CMainFrame& frame, const QString& name) {
    const int index = frame.ListChooser()->findText(name);
    QVERIFY(index >= 0);
    frame.ListChooser()->setCurrentIndex(index);
    Q_EMIT frame.ListChooser()->activated(index);
}

// Scrolls the pane to its last row; there must be rows below the first screenful.
void ScrollToEnd(QAbstractItemView* pane) {
    QCoreApplication::processEvents();
    pane->scrollToBottom();
    QVERIFY(pane->verticalScrollBar()->value() > 0);
}

int Top(QAbstractItemView* pane) {
    QCoreApplication::processEvents();
    return pane->verticalScrollBar()->value();
}

bool RowVisible(QAbstractItemView* pane, int row) {
    QCoreApplication::processEvents();
    return pane->viewport()->rect().intersects(pane->visualRect(pane->model()->index(row, 0)));
}

} // namespace

class PaneLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPaneWhoseRowsAreAllReplacedStartsAtItsFirstRow() {
        StartedApp s(WriteLargeLists);
        CMainFrame& frame = s.app.Frame();
        CPesnarikDoc& doc = s.app.Doc();
        CListaIzvodjaca* performers = frame.PerformerPane();
        CLeftView* songs = frame.SongPane();

        // Another list, an ordering, performer hits.
        ChooseList(frame, QStringLiteral("Velika"));
        ScrollToEnd(performers);
        ChooseList(frame, QStringLiteral("Vecka"));
        QCOMPARE(Top(performers), 0);
        ScrollToEnd(performers);
        Trigger(frame, "ID_SORT_BY_RECENCY");
        QCOMPARE(Top(performers), 0);
        ScrollToEnd(performers);
        s.dialogs.performerQuery = "i";
        Trigger(frame, "ID_FIND_PERFORMER");
        QCOMPARE(Top(performers), 0);

        // Another performer, song hits, and a second search.
        ChooseList(frame, QStringLiteral("Velika"));
        Click(performers, RowOf(performers->model(), QStringLiteral("Mnogo")));
        ScrollToEnd(songs);
        Click(performers, RowOf(performers->model(), QStringLiteral("Puno")));
        QCOMPARE(songs->model()->rowCount(), 300);
        QCOMPARE(Top(songs), 0);
        ScrollToEnd(songs);
        s.dialogs.songQuery = "pesma";
        Trigger(frame, "ID_FIND_SONG");
        QCOMPARE(Top(songs), 0);
        ScrollToEnd(songs);
        Trigger(frame, "ID_FIND_SONG");
        QCOMPARE(Top(songs), 0);

        // The selection: an add shows the last row added, many removed rows leave the pane where
        // it stands, a sort and a new selection start at the first row.
        CPesnarikView* selection = frame.SelectionPane();
        Click(performers, RowOf(performers->model(), QStringLiteral("Mnogo")));
        Trigger(frame, "ID_ADD_ALL");
        QCOMPARE(doc.SelectionEntries().Count(), 300);
        QVERIFY(RowVisible(selection, 299));
        QList<int> first;
        for (int r = 0; r < 100; ++r)
            first << r;
        Mark(selection, first);
        s.messages.answers = {true};
        Trigger(frame, "ID_REMOVE_MARKED");
        QCOMPARE(doc.SelectionEntries().Count(), 200);
        QVERIFY(Top(selection) > 0);
        Trigger(frame, "ID_SELECTION_SORT");
        QCOMPARE(Top(selection), 0);
        ScrollToEnd(selection);
        s.messages.answers = {false}; // no save
        Trigger(frame, "ID_SELECTION_NEW");
        Click(performers, RowOf(performers->model(), QStringLiteral("Puno")));
        Trigger(frame, "ID_ADD_ALL");
        QVERIFY(RowVisible(selection, 299));
        const std::string path = s.catalogue.File(QStringLiteral("izbor.izb")).toStdString();
        QVERIFY(doc.StoreSelectionFile(path));
        doc.LoadSelectionFile(path);
        QCOMPARE(doc.SelectionEntries().Count(), 300);
        QCOMPARE(Top(selection), 0);
    }

    // At the start size every column of the song pane is visible and the selection pane's columns
    // take its width; once the user sizes a column the widths are the user's.
    void theColumnsFitTheirPaneUntilTheUserSizesOne() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        for (ListPaneView* pane : std::initializer_list<ListPaneView*>{
                 frame.PerformerPane(), frame.SongPane(), frame.SelectionPane()}) {
            int sum = 0;
            for (int c = 0; c < pane->model()->columnCount(); ++c) {
                const QString title = pane->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(pane->columnWidth(c) >
                             pane->horizontalHeader()->fontMetrics().horizontalAdvance(title),
                         qPrintable(title));
                sum += pane->columnWidth(c);
            }
            QCOMPARE(sum, pane->viewport()->width());
        }
        // The size column holds its widest text.
        CLeftView* songs = frame.SongPane();
        QVERIFY(songs->columnWidth(1) > songs->fontMetrics().horizontalAdvance(QStringLiteral("999.99 MB")));

        CPesnarikView* selection = frame.SelectionPane();
        const int before = selection->columnWidth(0);
        frame.resize(frame.width() + 200, frame.height());
        QCoreApplication::processEvents();
        QVERIFY(selection->columnWidth(0) > before);
        selection->horizontalHeader()->resizeSection(0, 90); // as the user drags the header
        frame.resize(frame.width() - 100, frame.height());
        QCoreApplication::processEvents();
        QCOMPARE(selection->columnWidth(0), 90);
    }

    // The caron of a capital in the first row is not hidden under the header: a row leaves room
    // above its text for the accents of capitals, and below it for the letters' descents.
    void rowsAreTallEnoughForAccents() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Click(frame.PerformerPane(), RowOf(frame.PerformerPane()->model(), test::shown::kDjordje));
        CLeftView* songs = frame.SongPane();
        QCOMPARE(songs->model()->index(0, 0).data().toString(), test::shown::kSta); // Šta će mi
        const QFontMetrics metrics = songs->fontMetrics();
        const QRect glyphs = metrics.tightBoundingRect(QStringLiteral(u"ŠČĆŽĐgj"));
        const QRect row = songs->visualRect(songs->model()->index(0, 0));
        // The text stands in the middle of its row; its baseline lies ascent below the text's top.
        const int baseline = row.top() + (row.height() - metrics.height()) / 2 + metrics.ascent();
        QVERIFY(baseline + glyphs.top() >= row.top());
        QVERIFY(baseline + glyphs.bottom() <= row.bottom());
        QVERIFY(row.top() >= 0); // the first row starts below the header
    }

    void theStatusPanesShowTheirLongestTextsWhole_data() {
        QTest::addColumn<int>("pane");
        QTest::addColumn<QString>("text");
        QTest::newRow("songs of a search for a") << 1 << QString::fromStdString(SongCountText(843867));
        QTest::newRow("their size") << 2 << QString::fromStdString(MegabytesText(21345.85f));
        QTest::newRow("a disc of a thousand songs") << 3 << QString::fromStdString(SelectionCountText(1000));
        QTest::newRow("its size") << 4 << QString::fromStdString(MegabytesText(5120.5f));
        QTest::newRow("its duration") << 5 << QString::fromStdString(DurationText(23 * 3600 + 59 * 60 + 59));
        QTest::newRow("initial duration") << 5 << QStringLiteral("Trajanje  :  00:00:00 ");
    }
    void theStatusPanesShowTheirLongestTextsWhole() {
        QFETCH(int, pane);
        QFETCH(QString, text);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        QLabel* label = frame.StatusPane(pane);
        const int width = label->width();
        frame.SetPaneText(pane, text.toStdString());
        QCOMPARE(label->width(), width); // a pane keeps its width
        QVERIFY(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(text));
    }
};

} // namespace zv

QTEST_MAIN(zv::PaneLayoutTest)
#include "PaneLayoutTest.moc"
