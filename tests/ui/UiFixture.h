#pragma once
// A small catalogue written by the test, and the window program started on it.

#include "document/CPesnarikDoc.h"
#include "tests/core/FakeWindow.h"
#include "ui/CLeftView.h"
#include "ui/CListaIzvodjaca.h"
#include "ui/CMainFrame.h"
#include "ui/CPesnarikApp.h"
#include "ui/CPesnarikView.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace zv::test {

// A modal window that no test answers (a message box, a file chooser) would wait for a user who
// never comes. One that stays open for seconds fails the running test and is closed, so the test
// goes on and ends instead of hanging.
inline void CloseStrayModals() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [open = QElapsedTimer(), seen = QPointer<QWidget>()]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen) {
            seen = modal;
            open.start();
            return;
        }
        if (modal == nullptr || open.elapsed() < 3000)
            return;
        QString what = QStringLiteral("a modal window that no test answers: %1 \"%2\"")
                           .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            what += QStringLiteral(": ") + box->text();
        QTest::qFail(what.toUtf8().constData(), __FILE__, __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    timer->start(100);
}
Q_COREAPP_STARTUP_FUNCTION(CloseStrayModals)

// A song line with the first three fields at a fixed width, as list files hold them.
inline std::string ListLine(const std::string& code, const std::string& duration, const std::string& size,
                            const std::string& performer, const std::string& title, const std::string& key) {
    std::string c = code;
    c.resize(10, ' ');
    std::string s = size;
    s.resize(9, ' ');
    return c + ";" + duration + ";" + s + ";" + performer + ";128;" + title + ";" + key + "\r\n";
}

// Serbian letters in Windows-1250.
inline const std::string kDjordje = "\xD0or\xF0"
                                    "e Bala\x9A"
                                    "evi\xE6"; // Đorđe Balašević
inline const std::string kCeca = "\xC8"
                                 "eda \x8Eivkovi\xE6"; // Čeda Živković
inline const std::string kSta = "\x8Ata \xE6"
                                "e mi"; // Šta će mi

// Two list files in Windows-1250 and one in UTF-8:
//   "Narodne": Đorđe Balašević (3 songs), Čeda Živković (2 songs), Ana (1 song)
//   "Zabavne": Bora (1 song)
//   "Utf": Ćira Šuć (1 song), written in UTF-8
class Catalogue {
public:
    Catalogue() {
        const std::string header = "Lista\r\nAktuelnost;Trajanje;Velicina;Izvodjac;Bitrate;Naziv;Sifra\r\n";
        Write("Narodne.lst",
              header + ListLine("2024-01", "03:00", "1048576", kDjordje, kSta, "K1") +
                  ListLine("2024-01", "04:30", "2097152", kDjordje, "Ne lomi mi bagrenje", "K2") +
                  ListLine("2023-05", "02:00", "1048576", kDjordje, "Panonski mornar", "K3") +
                  ListLine("2024-02", "05:00", "3145728", kCeca, "Prva", "K4") +
                  ListLine("2024-02", "01:10", "524288", kCeca, "Druga", "K5") +
                  ListLine("2022-01", "03:33", "1048576", "Ana", "Jedina", "K6"));
        Write("Zabavne.lst", header + ListLine("2021-01", "03:00", "1048576", "Bora", "Leto", "K7"));
        Write("Utf.lst", header + ListLine("2021-01", "03:00", "1048576", "\xC4\x86ira \xC5\xA0u\xC4\x87",
                                           "\xC5\xBDuta ku\xC4\x87"
                                           "a",
                                           "K8"));
    }

    QString Folder() const { return dir_.path(); }
    QString PersonalDataPath() const { return dir_.filePath(QStringLiteral("podaci.kfg")); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    std::string FolderBytes() const { return QFile::encodeName(dir_.path()).toStdString(); }

    void Write(const char* name, const std::string& bytes) const {
        QFile file(dir_.filePath(QString::fromUtf8(name)));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            QTest::qFail("cannot write a list file", __FILE__, __LINE__);
    }

private:
    QTemporaryDir dir_;
};

// File choosers, the personal-data dialog and the search dialogs answered by a script; an empty
// path or no query stands for a cancelled dialog.
struct FakeDialogs : IUserDialogs {
    std::string savePath;
    std::string openPath;
    std::optional<std::string> performerQuery;
    std::optional<std::string> songQuery;
    bool confirmForm = true;
    bool outOfMemoryInSongQuery = false; // the dialog runs out of memory
    int saveChoices = 0;
    int openChoices = 0;
    int forms = 0;

    bool ChooseSaveFile(std::string& path) override {
        ++saveChoices;
        path = savePath;
        return !path.empty();
    }
    bool ChooseOpenFile(std::string& path) override {
        ++openChoices;
        path = openPath;
        return !path.empty();
    }
    bool AskPerformerQuery(std::string& query) override {
        query = performerQuery.value_or("");
        return performerQuery.has_value();
    }
    bool AskSongQuery(std::string& query) override {
        if (outOfMemoryInSongQuery)
            throw std::bad_alloc();
        query = songQuery.value_or("");
        return songQuery.has_value();
    }
    bool RunPersonalDataDialog(PersonalDataForm& form) override {
        ++forms;
        form = {"Ana Anic", "Ulica 1", "11000 Beograd", "011 111", "ana@example.com", 1};
        return confirmForm;
    }
};

// The window program started on the catalogue, with its questions, file choosers and the
// personal-data dialog answered by scripts, and every pane's model checked while the test runs.
struct StartedApp {
    Catalogue catalogue;
    CPesnarikApp app;
    FakeMessages messages;
    FakeDialogs dialogs;
    // What answers the program: messages and questions from the script of messages, the other
    // dialogs from the script of dialogs; a test may hand a kind to the window's own dialogs.
    DialogsOf answers;
    bool started = false;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    // prepare may write further list files before the program starts.
    explicit StartedApp(const std::function<void(const Catalogue&)>& prepare = {}) {
        if (prepare)
            prepare(catalogue);
        StartOptions options;
        options.listsFolder = catalogue.Folder();
        options.personalDataPath = catalogue.PersonalDataPath();
        answers.messages = &messages;
        answers.files = &dialogs;
        answers.form = &dialogs;
        answers.search = &dialogs;
        options.dialogs = &answers;
        started = app.InitInstance(options);
        for (QAbstractItemModel* model :
             {app.Frame().PerformerPane()->model(), app.Frame().SongPane()->model(),
              app.Frame().SelectionPane()->model()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
};

// The catalogue's names as the panes show them.
namespace shown {
inline const QString kDjordje = QStringLiteral(u"Đorđe Balašević");
inline const QString kCeda = QStringLiteral(u"Čeda Živković");
inline const QString kSta = QStringLiteral(u"Šta će mi");
inline const QString kNeLomi = QStringLiteral("Ne lomi mi bagrenje");
inline const QString kPanonski = QStringLiteral("Panonski mornar");
} // namespace shown

// A text of the program's own (a status text), for comparing with what a widget shows.
inline QString Text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// Reading and clicking the panes.
inline QStringList Column(const QAbstractItemModel* model, int column = 0) {
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}

inline int RowOf(const QAbstractItemModel* model, const QString& text) {
    return static_cast<int>(Column(model).indexOf(text));
}

inline QPoint RowCentre(QAbstractItemView* view, int row) {
    return view->visualRect(view->model()->index(row, 0)).center();
}

inline void Click(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, RowCentre(view, row));
}

// Runs a command through its action, found by object name; it must be enabled.
inline void Trigger(CMainFrame& frame, const char* action) {
    auto* found = frame.findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(found != nullptr && found->isEnabled(), action);
    found->trigger();
}

inline QString Pane(const CMainFrame& frame, int pane) {
    return frame.StatusPane(pane)->text();
}

// Carries the data over a pane and drops it at the point of its rows, as the platform does with
// a drag, and lets the drop's work run. What the pane answered to the drag's entry, its move and
// the drop itself.
struct DropAnswer {
    bool enterAccepted = false;
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool moveAccepted = false;
    Qt::DropAction moveAction = Qt::IgnoreAction;
    bool dropAccepted = false;
};

inline DropAnswer DropOn(QAbstractItemView* pane, const QMimeData* data, QPoint point,
                         Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    DropAnswer answer;
    QDragEnterEvent enter(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane->viewport(), &enter);
    answer.enterAccepted = enter.isAccepted();
    answer.enterAction = enter.dropAction();
    QDragMoveEvent move(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane->viewport(), &move);
    answer.moveAccepted = move.isAccepted();
    answer.moveAction = move.dropAction();
    QDropEvent drop(QPointF(point), offered, data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane->viewport(), &drop);
    answer.dropAccepted = drop.isAccepted();
    QCoreApplication::processEvents();
    return answer;
}

// Marks exactly these rows of a pane, as the user's clicks would, without a click's own work.
inline void Mark(QAbstractItemView* pane, const QList<int>& rows) {
    pane->clearSelection();
    for (int row : rows)
        pane->selectionModel()->select(pane->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace zv::test
