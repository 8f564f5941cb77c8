// The search and ordering commands through the window: the search dialogs, the hits in the panes,
// the list chooser's text, and the performers in name and recency order.

#include "UiFixture.h"
#include "selection/StatusTexts.h"
#include "ui/CFindPerformerDlg.h"
#include "ui/CFindSongDlg.h"
#include "ui/ModalDialogs.h"
#include "ui/SongModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zv {

using test::Click;
using test::Column;
using test::StartedApp;
using test::Trigger;

namespace {

// Types the text into the search dialog once it runs and presses "Nadji".
void AnswerSearchDialog(const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* dialog = qobject_cast<SearchDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->Edit()->setText(text);
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        for (QPushButton* button : buttons) {
            if (button->text() == QStringLiteral("Nadji"))
                button->click();
        }
    });
}

// Types the text into the search dialog once it runs, key by key, and presses Enter.
void TypeIntoSearchDialog(const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* dialog = qobject_cast<SearchDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Key by key with the character as its text, as a keyboard layout with the letters sends it.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(dialog->Edit(), &press);
            QApplication::sendEvent(dialog->Edit(), &release);
        }
        QTest::keyClick(dialog->Edit(), Qt::Key_Return);
    });
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPerformerSearchListsItsHitsUntilAListIsChosen() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        s.dialogs.performerQuery = "ana";
        Trigger(frame, "ID_FIND_PERFORMER");
        QCOMPARE(s.messages.shown, std::vector<std::string>{"Broj nadjenih izvodjaca : 1"});
        QCOMPARE(frame.ListChooser()->currentText(), QStringLiteral("Rezultati pretrazivanja"));
        QCOMPARE(Column(frame.PerformerPane()->model()), QStringList{QStringLiteral("Ana")});
        Click(frame.PerformerPane(), 0);
        QCOMPARE(Column(frame.SongPane()->model()), QStringList{QStringLiteral("Jedina")});

        // Choosing the list that was shown before lists it again.
        frame.ListChooser()->setCurrentIndex(0);
        Q_EMIT frame.ListChooser()->activated(0);
        QCOMPARE(frame.PerformerPane()->model()->rowCount(), 3);
        QCOMPARE(frame.ListChooser()->currentText(), QStringLiteral("Narodne"));
    }

    void aCancelledSearchChangesNothing() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Trigger(frame, "ID_FIND_PERFORMER");
        Trigger(frame, "ID_FIND_SONG");
        QVERIFY(s.messages.shown.empty());
        QCOMPARE(frame.PerformerPane()->model()->rowCount(), 3);
        QCOMPARE(frame.ListChooser()->currentText(), QStringLiteral("Narodne"));
    }

    void aSongSearchListsTitleAndPerformerInEitherEncoding_data() {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("windows-1250 list")
            << QByteArray(" mi")
            << QStringList{QStringLiteral(u"Šta će mi -Đorđe Balašević"),
                           QStringLiteral(u"Ne lomi mi bagrenje -Đorđe Balašević")};
        QTest::newRow("utf-8 list") << QStringLiteral(u"Žuta").toUtf8()
                                    << QStringList{QStringLiteral(u"Žuta kuća -Ćira Šuć")};
        QTest::newRow("no hits") << QByteArray("xyz") << QStringList();
    }
    void aSongSearchListsTitleAndPerformerInEitherEncoding() {
        QFETCH(QByteArray, query);
        QFETCH(QStringList, rows);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        s.dialogs.songQuery = query.toStdString();
        Trigger(frame, "ID_FIND_SONG");
        QCOMPARE(Column(frame.SongPane()->model()), rows);
        QCOMPARE(s.messages.shown,
                 std::vector<std::string>{"Broj nadjenih pesama : " + std::to_string(rows.size())});
        QCOMPARE(test::Pane(frame, 1),
                 QString::fromStdString(SongCountText(static_cast<std::int32_t>(rows.size()))));
    }

    // The hits are read from their lines when shown: once their list changed, its hits say so
    // instead of showing whatever now stands at their place.
    void hitsOfAListThatChangedSaySo() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        s.dialogs.songQuery = "";
        Trigger(frame, "ID_FIND_SONG");
        const QStringList before = Column(frame.SongPane()->model());
        QCOMPARE(before.size(), 8);
        s.catalogue.Write("Narodne.lst", "Lista\r\nnova\r\n" + test::ListLine("2026-01", "03:00", "1", "Nova",
                                                                              "Nova pesma", "N1"));
        frame.SongPane()->SongRowsReset(); // read again, as a repaint after the rows left the view does
        QStringList after = Column(frame.SongPane()->model());
        QCOMPARE(after.count(SongModel::ChangedListText()), 6); // the six songs of Narodne
        QCOMPARE(after.filter(QStringLiteral("Nova")).size(), 0);
        QCOMPARE(after.last(), before.last());
    }

    // Typed in the window's dialogs, the text is put into the shown list's bytes (Windows-1250) and
    // found as users type: without regard to case and to the diacritics of Serbian Latin, in the
    // Windows-1250 lists and in the UTF-8 one.
    void theWindowsSearchDialogsFindAsUsersType_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("keyboard");
        const QString performer = QStringLiteral("ID_FIND_PERFORMER");
        const QString song = QStringLiteral("ID_FIND_SONG");
        const QStringList djordje{QStringLiteral(u"Đorđe Balašević")};
        const QStringList cira{QStringLiteral(u"Ćira Šuć")};
        QTest::newRow("đ typed") << performer << QStringLiteral(u"đorđe") << djordje << true;
        QTest::newRow("capitals") << performer << QStringLiteral(u"ĐORđE") << djordje << false;
        QTest::newRow("dj for đ") << performer << QStringLiteral("djordje") << djordje << true;
        QTest::newRow("DJ for Đ") << performer << QStringLiteral("DJORDJE BALASEVIC") << djordje << false;
        QTest::newRow("plain in the UTF-8 list") << performer << QStringLiteral("cira suc") << cira << true;
        QTest::newRow("letters in the UTF-8 list")
            << performer << QStringLiteral(u"ĆIRA ŠUĆ") << cira << false;
        QTest::newRow("č is c") << performer << QStringLiteral("ceda zivkovic")
                                << QStringList{QStringLiteral(u"Čeda Živković")} << true;
        QTest::newRow("song, plain") << song << QStringLiteral("sta ce")
                                     << QStringList{QStringLiteral(u"Šta će mi -Đorđe Balašević")} << false;
        QTest::newRow("song, exact bytes")
            << song << QStringLiteral(u"Šta") << QStringList{QStringLiteral(u"Šta će mi -Đorđe Balašević")}
            << true;
        QTest::newRow("song in the UTF-8 list")
            << song << QStringLiteral(u"ZUTA KUĆA") << QStringList{QStringLiteral(u"Žuta kuća -Ćira Šuć")}
            << false;
        QTest::newRow("s is no z") << song << QStringLiteral("suta") << QStringList{} << true;
    }
    void theWindowsSearchDialogsFindAsUsersType() {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(bool, keyboard);
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        s.answers.search = &s.app.Dialogs();
        // Typed key by key and Enter, or set and "Nadji" clicked.
        if (keyboard)
            TypeIntoSearchDialog(typed);
        else
            AnswerSearchDialog(typed);
        Trigger(frame, command.toLatin1().constData());
        const bool performers = command == QStringLiteral("ID_FIND_PERFORMER");
        if (performers)
            QCOMPARE(Column(frame.PerformerPane()->model()), rows);
        else
            QCOMPARE(Column(frame.SongPane()->model()), rows);
        const std::string count = std::to_string(rows.size());
        QCOMPARE(s.messages.shown,
                 (std::vector<std::string>{performers ? "Broj nadjenih izvodjaca : " + count
                                                      : "Broj nadjenih pesama : " + count}));
    }

    void thePerformersInRecencyAndNameOrder() {
        StartedApp s;
        CMainFrame& frame = s.app.Frame();
        Trigger(frame, "ID_SORT_BY_RECENCY");
        // Every recency group is a row: Đorđe Balašević has two codes.
        QStringList rows = Column(frame.PerformerPane()->model());
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.count(QStringLiteral(u"Đorđe Balašević")), 2);
        QCOMPARE(rows.front(), QStringLiteral(u"Čeda Živković")); // the most recent code, 2024-02
        Trigger(frame, "ID_SORT_BY_NAME");
        QCOMPARE(Column(frame.PerformerPane()->model()),
                 (QStringList{QStringLiteral("Ana"), QStringLiteral(u"Čeda Živković"),
                              QStringLiteral(u"Đorđe Balašević")}));
    }
};

} // namespace zv

QTEST_MAIN(zv::SearchTest)
#include "SearchTest.moc"
