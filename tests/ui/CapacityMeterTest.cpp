// The capacity meter below the selection pane and the vendor's own texts, on the real widgets:
// the meter follows adds, removals, loads and new selections, is full exactly where the capacity
// question starts, and warns above 90 %; the caption, the about box and the personal-data dialog
// show the vendor of prodavac.ini, decoded as the lists are.

#include "ui/CapacityMeter.h"

#include "UiFixture.h"
#include "ui/CAboutDlg.h"
#include "ui/CPersonalDataDlg.h"
#include "ui/ModalDialogs.h"

#include <QComboBox>
#include <QProgressBar>

namespace zv {

using test::StartedApp;

namespace {

// A list of big songs: 685 MB, 5 MB and one of 10486 bytes (0.01 MB).
void WriteBigList(const test::Catalogue& catalogue) {
    const std::string header = "Lista\r\nAktuelnost;Trajanje;Velicina;Izvodjac;Bitrate;Naziv;Sifra\r\n";
    catalogue.Write("Velika.lst",
                    header + test::ListLine("2024-01", "09:00", "718274560", "Veliki", "Prva", "V1") +
                        test::ListLine("2024-01", "01:00", "5242880", "Veliki", "Druga", "V2") +
                        test::ListLine("2024-01", "01:00", "10486", "Veliki", "Treca", "V3"));
}

void ShowList(CMainFrame& frame, const QString& name) {
    const int index = frame.ListChooser()->findText(name);
    QVERIFY(index >= 0);
    frame.ListChooser()->setCurrentIndex(index);
    Q_EMIT frame.ListChooser()->activated(index);
}

void AddSongs(StartedApp& s, const QList<int>& rows) {
    CMainFrame& frame = s.app.Frame();
    test::Click(frame.PerformerPane(), 0);
    test::Mark(frame.SongPane(), rows);
    test::Trigger(frame, "ID_ADD_MARKED_BUTTON");
}

QString Meter(const CMainFrame& frame) {
    return frame.Meter()->MediumText() + QStringLiteral(" | ") + frame.Meter()->Text();
}

} // namespace

class CapacityMeterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMeterStandsBelowTheSelectionPane() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        frame.show();
        CapacityMeter* meter = frame.Meter();
        QVERIFY(meter->isVisible());
        const QRect pane(frame.SelectionPane()->mapTo(&frame, QPoint(0, 0)), frame.SelectionPane()->size());
        const QRect bar(meter->mapTo(&frame, QPoint(0, 0)), meter->size());
        QVERIFY(bar.top() >= pane.bottom());
        QCOMPARE(bar.left(), pane.left());
        QCOMPARE(bar.width(), pane.width());
        QCOMPARE(Meter(frame), QStringLiteral("MP3 CD 700 MB | Jos 690.00 MB"));
        QCOMPARE(meter->Value(), 0);
        QVERIFY(!meter->Warning());
    }

    // 685 + 5 MB fill the disc to exactly 690 MB without a question; the 0.01 MB song asks.
    void theMeterIsFullExactlyWhereTheQuestionStarts() {
        StartedApp s(WriteBigList);
        CMainFrame& frame = s.app.Frame();
        ShowList(frame, QStringLiteral("Velika"));
        AddSongs(s, {0});
        QCOMPARE(frame.Meter()->Text(), QStringLiteral("Jos 5.00 MB"));
        QCOMPARE(frame.Meter()->Value(), 993); // 685 of 690
        QVERIFY(frame.Meter()->Warning());
        QCOMPARE(frame.Meter()->Bar()->palette().color(QPalette::Highlight), CapacityMeter::WarningColour());
        AddSongs(s, {1});
        QVERIFY(s.messages.asked.empty());
        QCOMPARE(frame.Meter()->Text(), QStringLiteral("Jos 0.00 MB"));
        QCOMPARE(frame.Meter()->Value(), 1000);
        AddSongs(s, {2});
        QCOMPARE(s.messages.asked.size(), std::size_t{1});
        QCOMPARE(frame.SelectionPane()->model()->rowCount(), 2);
        QCOMPARE(frame.Meter()->Text(), QStringLiteral("Jos 0.00 MB"));
        // Removing everything empties the meter, and its colour is the usual one again.
        s.messages.answers = {true};
        test::Trigger(frame, "ID_REMOVE_ALL");
        QCOMPARE(Meter(frame), QStringLiteral("MP3 CD 700 MB | Jos 690.00 MB"));
        QVERIFY(!frame.Meter()->Warning());
        QVERIFY(frame.Meter()->Bar()->palette().color(QPalette::Highlight) != CapacityMeter::WarningColour());
    }

    // A loaded selection shows the unit of its kind; a new one is a 700 MB disc again.
    void aLoadedSelectionShowsItsKindsUnit_data() {
        QTest::addColumn<QString>("kindLine");
        QTest::addColumn<QString>("meter");
        QTest::addColumn<bool>("warning");
        QTest::newRow("640 MB") << QStringLiteral("0") << QStringLiteral("MP3 CD 640 MB | Jos 632.00 MB")
                                << false;
        QTest::newRow("74 min") << QStringLiteral("2") << QStringLiteral("Audio CD 74 min | Jos 64:30")
                                << false;
        QTest::newRow("80 min") << QStringLiteral("3") << QStringLiteral("Audio CD 80 min | Jos 70:30")
                                << false;
        QTest::newRow("hard disk") << QStringLiteral("9")
                                   << QStringLiteral("Hard disk 1000 pesama | Jos 998 pesama") << false;
        QTest::newRow("no kind, two songs: 80 min")
            << QStringLiteral("5") << QStringLiteral("Audio CD 80 min | Jos 70:30") << false;
        QTest::newRow("over-full 640 MB disc")
            << QStringLiteral("0") << QStringLiteral("MP3 CD 640 MB | Preko za 55.00 MB") << true;
    }
    void aLoadedSelectionShowsItsKindsUnit() {
        QFETCH(QString, kindLine);
        QFETCH(QString, meter);
        QFETCH(bool, warning);
        StartedApp s(WriteBigList);
        CMainFrame& frame = s.app.Frame();
        // Two songs of the catalogue (3:00 and 4:30, 1 and 2 MB), or the 685 and 5 MB ones.
        const bool big = meter.contains(QStringLiteral("Preko"));
        const std::string songs = big ? "2024-01\tV1\r\n2024-01\tV2\r\n" : "2024-01\tK1\r\n2024-01\tK2\r\n";
        s.catalogue.Write("izbor.izb", "\ta\r\n\tb\r\n\tc\r\n\td\r\n\te\t1\r\n\t" + kindLine.toStdString() +
                                           "\r\n" + songs);
        s.dialogs.openPath = QFile::encodeName(s.catalogue.File(QStringLiteral("izbor.izb"))).toStdString();
        test::Trigger(frame, "ID_SELECTION_OPEN");
        QCOMPARE(frame.SelectionPane()->model()->rowCount(), 2);
        QCOMPARE(Meter(frame), meter);
        QCOMPARE(frame.Meter()->Warning(), warning);
        test::Trigger(frame, "ID_SELECTION_NEW");
        QCOMPARE(Meter(frame), QStringLiteral("MP3 CD 700 MB | Jos 690.00 MB"));
    }

    // prodavac.ini beside the lists, in Windows-1250 like them: the caption, the about box and
    // the personal-data dialog show it with its Serbian letters.
    void theVendorsFileNamesTheVendorEverywhere() {
        StartedApp s([](const test::Catalogue& catalogue) {
            catalogue.Write("prodavac.ini", "[Prodavac]\r\nNaziv=Zvu\xe8na \x9Akrinja \xD0or\xF0"
                                            "e\r\nWeb=www.skrinja.rs\r\nEmail=info@skrinja.rs\r\n"
                                            "EmailZaIzbor=narudzbe@skrinja.rs\r\n");
        });
        CMainFrame& frame = s.app.Frame();
        QVERIFY(s.messages.shown.empty());
        QCOMPARE(frame.windowTitle(),
                 QStringLiteral(u"Zvukomat - Zvučna škrinja Đorđe   www.skrinja.rs   info@skrinja.rs"));
        CAboutDlg about(frame.Vendor(), &frame);
        QStringList labels;
        for (const QLabel* label : about.findChildren<QLabel*>())
            labels << label->text();
        QCOMPARE(labels,
                 (QStringList{QStringLiteral(u"Zvučna škrinja Đorđe"), QStringLiteral("www.skrinja.rs "),
                              QStringLiteral("email : info@skrinja.rs ")}));
        CPersonalDataDlg personal(s.app.Codec(), s.app.Dialogs(), frame.Vendor().orderEmail, &frame);
        QStringList notes;
        for (const QLabel* label : personal.findChildren<QLabel*>())
            notes << label->text();
        QVERIFY(notes.contains(
            QStringLiteral("Svoj izbor  ( izb fajl !)   posajlite na   e-mail : narudzbe@skrinja.rs")));
    }

    void aMalformedVendorsFileIsToldAndTheProgramsTextsStand() {
        StartedApp s([](const test::Catalogue& catalogue) {
            catalogue.Write("prodavac.ini", "Naziv=Zvucna skrinja\r\n");
        });
        QCOMPARE(s.messages.shown.size(), std::size_t{1});
        QVERIFY(s.messages.shown.front().find("prodavac.ini (red 1 je van odeljka)") != std::string::npos);
        QCOMPARE(s.app.Frame().windowTitle(),
                 QStringLiteral(
                     "Zvukomat - Muzicki servis Melodija   www.melodija.example   info@melodija.example"));
    }
};

} // namespace zv

QTEST_MAIN(zv::CapacityMeterTest)
#include "CapacityMeterTest.moc"
