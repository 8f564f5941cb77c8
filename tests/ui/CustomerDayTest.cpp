// A customer's whole day in the window, one step after another on one catalogue: choosing a list,
// adding songs in every way, the capacity question, removing, sorting and moving rows, saving with
// the personal data, a new selection, loading and comparing, and closing with the save question.
// After every step the panes, the status texts and the saved bytes are checked.

#include "UiFixture.h"
#include "selection/StatusTexts.h"

#include <QComboBox>
#include <memory>

namespace zv {

using test::Catalogue;
using test::Click;
using test::Column;
using test::Text;
using namespace test::shown;
using test::DropOn;
using test::ListLine;
using test::Mark;
using test::Pane;
using test::RowCentre;
using test::RowOf;
using test::StartedApp;
using test::Trigger;

namespace {

const QString kAna = QStringLiteral("Ana");
const QString kPrva = QStringLiteral("Prva");
const QString kDruga = QStringLiteral("Druga");
const QString kJedina = QStringLiteral("Jedina");
const QString kOgromna = QStringLiteral("Ogromna");

const std::string kCapacityQuestion =
    "Velicina izbora je presla 700 MB ! Da li zelite da zapocnete formiranje novog izbora ?";
const std::string kSaveQuestion = "Da li zelite snimanje izabrane liste pesama  ?";
// The header of a selection file with the scripted dialog's personal data and kind 1.
const std::string kHeader =
    "\tAna Anic\r\n\tUlica 1\r\n\t11000 Beograd\r\n\t011 111\r\n\tana@example.com\t1\r\n\t1\r\n";

// A list with one performer whose first song alone nearly fills a disc.
void AddBigList(const Catalogue& catalogue) {
    catalogue.Write("Velika.lst", "Lista\r\nAktuelnost;Trajanje;Velicina;Izvodjac;Bitrate;Naziv;Sifra\r\n" +
                                      ListLine("2024-03", "09:59", "713031680", "Veliki", "Ogromna", "V1") +
                                      ListLine("2024-03", "01:00", "5242880", "Veliki", "Mala", "V2"));
}

std::string Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(not readable)";
    return file.readAll().toStdString();
}

// Each row of a pane as "performer | title".
QStringList Rows(StartedApp& s) {
    QAbstractItemModel* model = s.app.Frame().SelectionPane()->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->index(r, 0).data().toString() + QStringLiteral(" | ") +
                    model->index(r, 1).data().toString();
    return rows;
}

QString Row(const QString& performer, const QString& title) {
    return performer + QStringLiteral(" | ") + title;
}

// Status panes 3 to 5 show this selection.
void ExpectSelectionStatus(StartedApp& s, int count, float mb, int seconds) {
    CMainFrame& frame = s.app.Frame();
    QCOMPARE(Pane(frame, 3), Text(SelectionCountText(count)));
    QCOMPARE(Pane(frame, 4), Text(MegabytesText(mb)));
    QCOMPARE(Pane(frame, 5), Text(DurationText(seconds)));
}

void ChooseList(CMainFrame& frame, const QString& name) {
    QComboBox* chooser = frame.ListChooser();
    int index = chooser->findText(name);
    QVERIFY(index >= 0);
    chooser->setCurrentIndex(index);
    Q_EMIT chooser->activated(index);
}

// Drags the marked rows of one pane onto a point of another (or the same) pane.
void Drag(ListPaneView* from, QAbstractItemView* to, QPoint point) {
    std::unique_ptr<QMimeData> data(from->BeginDrag());
    QVERIFY(DropOn(to, data.get(), point).dropAccepted);
}

} // namespace

class CustomerDayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWholeDay() {
        StartedApp s(AddBigList);
        QVERIFY(s.started);
        CMainFrame& frame = s.app.Frame();
        CListaIzvodjaca* performers = frame.PerformerPane();
        CLeftView* songs = frame.SongPane();
        CPesnarikView* selection = frame.SelectionPane();
        CPesnarikDoc& doc = s.app.Doc();

        // Choose a list: another list's performers, then the folk list again.
        ChooseList(frame, QStringLiteral("Zabavne"));
        QCOMPARE(Column(performers->model()), QStringList{QStringLiteral("Bora")});
        ChooseList(frame, QStringLiteral("Narodne"));
        QCOMPARE(Column(performers->model()), (QStringList{kDjordje, kCeda, kAna}));
        QCOMPARE(songs->model()->rowCount(), 0);

        // Show a performer.
        Click(performers, RowOf(performers->model(), kDjordje));
        QCOMPARE(Column(songs->model()), (QStringList{kSta, kNeLomi, kPanonski}));
        QCOMPARE(Column(songs->model(), 1), (QStringList{QStringLiteral("1.00 MB"), QStringLiteral("2.00 MB"),
                                                         QStringLiteral("1.00 MB")}));
        QCOMPARE(Pane(frame, 1), Text(SongCountText(3)));
        QCOMPARE(Pane(frame, 2), Text(MegabytesText(4.0f)));

        // Add marked songs with the button.
        Click(songs, 0);
        Click(songs, 2, Qt::ControlModifier);
        Trigger(frame, "ID_ADD_MARKED_BUTTON");
        QCOMPARE(Rows(s), (QStringList{Row(kDjordje, kSta), Row(kDjordje, kPanonski)}));
        ExpectSelectionStatus(s, 2, 2.0f, 300);
        QVERIFY(doc.IsModified());

        // Add a whole performer with a double click.
        QTest::mouseDClick(performers->viewport(), Qt::LeftButton, {},
                           RowCentre(performers, RowOf(performers->model(), kCeda)));
        QCOMPARE(Column(songs->model()), (QStringList{kPrva, kDruga}));
        QCOMPARE(Rows(s).mid(2), (QStringList{Row(kCeda, kPrva), Row(kCeda, kDruga)}));
        ExpectSelectionStatus(s, 4, 5.5f, 670);

        // Drag songs in: Ana's song from the song pane onto the selection.
        Click(performers, RowOf(performers->model(), kAna));
        Click(songs, 0);
        Drag(songs, selection, RowCentre(selection, 1));
        QCOMPARE(Rows(s).size(), 5);
        QCOMPARE(Rows(s).last(), Row(kAna, kJedina)); // added songs go to the end
        ExpectSelectionStatus(s, 5, 6.5f, 883);

        // Reach the capacity: the big performer dragged from its list onto the selection. Its
        // first song fits under 690 MB, the second does not; the customer keeps this selection.
        ChooseList(frame, QStringLiteral("Velika"));
        Mark(performers, {0});
        s.messages.answers = {false};
        Drag(performers, selection, RowCentre(selection, 0));
        QCOMPARE(s.messages.asked, std::vector<std::string>{kCapacityQuestion});
        QCOMPARE(Rows(s).size(), 6);
        QCOMPARE(Rows(s).last(), Row(QStringLiteral("Veliki"), kOgromna));
        ExpectSelectionStatus(s, 6, 686.5f, 883 + 599);
        QCOMPARE(s.dialogs.saveChoices, 0);

        // Remove the big song again with Delete, answering Yes.
        Mark(selection, {5});
        s.messages.answers = {true};
        QTest::keyClick(selection, Qt::Key_Delete);
        QCOMPARE(s.messages.asked.size(), std::size_t{2});
        QCOMPARE(Rows(s).size(), 5);
        QVERIFY(!Rows(s).contains(Row(QStringLiteral("Veliki"), kOgromna)));
        ExpectSelectionStatus(s, 5, 6.5f, 883);

        // Sort: by performer, then title, in the lists' bytes (A, then Č C8, then Đ D0).
        Trigger(frame, "ID_SELECTION_SORT");
        QCOMPARE(Rows(s), (QStringList{Row(kAna, kJedina), Row(kCeda, kDruga), Row(kCeda, kPrva),
                                       Row(kDjordje, kPanonski), Row(kDjordje, kSta)}));

        // Move rows: Ana's song dragged onto the last row goes below it.
        Mark(selection, {0});
        Drag(selection, selection, RowCentre(selection, 4));
        const QStringList moved{Row(kCeda, kDruga), Row(kCeda, kPrva), Row(kDjordje, kPanonski),
                                Row(kDjordje, kSta), Row(kAna, kJedina)};
        QCOMPARE(Rows(s), moved);
        QVERIFY(selection->MarkedSelectionRows().empty());
        ExpectSelectionStatus(s, 5, 6.5f, 883);

        // Save with the personal data: the chooser, the form, then the file in the moved order.
        const QString path = s.catalogue.File(QStringLiteral("dan.izb"));
        s.dialogs.savePath = path.toStdString();
        Trigger(frame, "ID_SELECTION_SAVE");
        QCOMPARE(s.dialogs.saveChoices, 1);
        QCOMPARE(s.dialogs.forms, 1);
        const std::string saved =
            kHeader + "2024-02\tK5\r\n2024-02\tK4\r\n2023-05\tK3\r\n2024-01\tK1\r\n2022-01\tK6\r\n";
        QCOMPARE(Bytes(path), saved);
        QVERIFY(!doc.IsModified());
        QCOMPARE(Rows(s), moved);

        // A new selection: nothing to ask, everything empty.
        Trigger(frame, "ID_SELECTION_NEW");
        QCOMPARE(s.messages.asked.size(), std::size_t{2});
        QVERIFY(Rows(s).isEmpty());
        ExpectSelectionStatus(s, 0, 0.0f, 0);
        QCOMPARE(Bytes(path), saved);

        // Load the saved file: the same rows in the same order.
        s.dialogs.openPath = path.toStdString();
        Trigger(frame, "ID_SELECTION_OPEN");
        QCOMPARE(Rows(s), moved);
        ExpectSelectionStatus(s, 5, 6.5f, 883);
        QVERIFY(s.messages.shown.empty());

        // Compare it with another customer's file, which holds Prva and Jedina (in other case).
        s.catalogue.Write("drugi.izb", kHeader + "2024-02\tk4\r\n2021-01\tK7\r\n2022-01\tK6\r\n");
        s.dialogs.openPath = s.catalogue.File(QStringLiteral("drugi.izb")).toStdString();
        Trigger(frame, "ID_SELECTION_COMPARE");
        QCOMPARE(s.messages.shown,
                 std::vector<std::string>{"Broj pesama koje postoje i u jednom i u drugom izboru je 2"});
        QCOMPARE(selection->MarkedSelectionRows(), (std::vector<int>{1, 4}));
        QCOMPARE(Rows(s), moved);

        // Close: Jedina moved to the top first; the question, Yes, and the file written again
        // without a chooser, then the personal data kept.
        Mark(selection, {4});
        Drag(selection, selection, RowCentre(selection, 0));
        QCOMPARE(Rows(s).first(), Row(kAna, kJedina));
        s.messages.answers = {true};
        QVERIFY(frame.close());
        QCOMPARE(s.messages.asked.back(), kSaveQuestion);
        QCOMPARE(s.messages.asked.size(), std::size_t{3});
        QCOMPARE(s.dialogs.saveChoices, 1);
        QCOMPARE(s.dialogs.forms, 2);
        QCOMPARE(Bytes(path),
                 kHeader + "2022-01\tK6\r\n2024-02\tK5\r\n2024-02\tK4\r\n2023-05\tK3\r\n2024-01\tK1\r\n");
        QVERIFY(!frame.isVisible());
        QVERIFY(QFile::exists(s.catalogue.PersonalDataPath()));
    }
};

} // namespace zv

QTEST_MAIN(zv::CustomerDayTest)
#include "CustomerDayTest.moc"
