// bench_window: what the user of the window waits for on a big catalogue, measured on the real
// window (main frame, panes, models, the document behind them): the start, a song search with
// very many hits and the adding of all of them, a search without hits after it, and the
// comparison of a large loaded selection with itself. Messages and questions are answered by the
// benchmark, which notes when each is asked: that is when the user would see it.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_window FOLDER [QUERY] [SELECTION_SONGS]
// FOLDER is a catalogue made by zv-make-lists (e.g. --seed 7 --songs 1000000 --files 20).

#include "document/CPesnarikDoc.h"
#include "ui/CLeftView.h"
#include "ui/CListaIzvodjaca.h"
#include "ui/CMainFrame.h"
#include "ui/CPesnarikApp.h"
#include "ui/CPesnarikView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

QElapsedTimer gClock;

double Now() {
    return static_cast<double>(gClock.nsecsElapsed()) / 1e6;
}

// A value of /proc/self/status in MB (VmRSS, VmHWM).
double StatusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::atof(line.c_str() + prefix.size()) / 1024.0;
    }
    return 0.0;
}

// Starts a new peak of the resident memory from the present one.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Answers every message with OK and every question with No (Yes once `yes` is set), noting when
// each came.
struct Answers : zv::IUserDialogs {
    double lastAt = 0.0;
    std::string last;
    bool yes = false;
    void ShowMessage(const std::string& text) override {
        lastAt = Now();
        last = text;
    }
    bool AskYesNo(const std::string& text) override {
        lastAt = Now();
        last = text;
        return yes;
    }
};

// Notes when the main window is painted first.
struct FirstPaint : QObject {
    double at = -1.0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0.0)
            at = Now();
        return QObject::eventFilter(watched, event);
    }
};

// Lets the window do what is pending and paints the pane, as the event loop would.
void Settle(QWidget& pane) {
    QApplication::processEvents();
    pane.repaint();
    QApplication::processEvents();
}

// A selection file of the first n songs of the first list file of the folder.
bool WriteSelectionFile(const QString& listPath, const QString& path, int n) {
    std::ifstream list(QFile::encodeName(listPath).toStdString(), std::ios::binary);
    std::string line;
    std::string out = "\tIme\r\n\tUlica\r\n\tMesto\r\n\tTelefon\r\n\tmail@example.com\t1\r\n\t1\r\n";
    int songs = 0;
    for (int number = 0; songs < n && std::getline(list, line); ++number) {
        if (number < 2)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t at; (at = line.find(';', start)) != std::string::npos && fields.size() < 6;
             start = at + 1)
            fields.push_back(line.substr(start, at - start));
        fields.push_back(line.substr(start));
        if (fields.size() != 7)
            continue;
        std::string code = fields[0];
        while (!code.empty() && code.back() == ' ')
            code.pop_back();
        out += code + "\t" + fields[6] + "\r\n";
        ++songs;
    }
    QFile file(path);
    return songs == n && file.open(QIODevice::WriteOnly) &&
           file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
}

} // namespace

int main(int argc, char* argv[]) {
    gClock.start();
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Upotreba: bench_window FOLDER [UPIT] [PESAMA_U_IZBORU]\n");
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::string query = argc > 2 ? argv[2] : "a";
    const int selectionSongs = argc > 3 ? std::atoi(argv[3]) : 5000;
    QTemporaryDir work;

    zv::StartOptions options;
    options.listsFolder = folder;
    options.personalDataPath = work.filePath(QStringLiteral("podaci.kfg"));
    zv::CPesnarikApp app;
    FirstPaint painted;
    Answers answers;
    const double start = Now();
    // The frame exists once InitInstance builds it; its paints are watched from the first one.
    application.installEventFilter(&painted);
    if (!app.InitInstance(options))
        return 1;
    const double started = Now();
    application.removeEventFilter(&painted);
    zv::CPesnarikDoc& doc = app.Doc();
    zv::CMainFrame& frame = app.Frame();
    doc.AttachWindow({frame.PerformerPane(), frame.SongPane(), frame.SelectionPane(), &frame, &answers});
    Settle(frame);
    if (painted.at < 0.0)
        std::printf("start: catalogue loaded %.0f ms after the start, the window not painted before\n",
                    started - start);
    else
        std::printf("start: window painted %.0f ms, catalogue loaded %.0f ms after the start\n",
                    painted.at - start, started - start);

    // The song search and its pane.
    Settle(*frame.SongPane());
    const double rssBefore = StatusMb("VmRSS");
    ResetPeak();
    double t0 = Now();
    doc.SearchSongs(query);
    const double message = answers.lastAt - t0;
    const std::string count = answers.last;
    Settle(*frame.SongPane());
    const double filled = Now() - t0;
    const double peak = StatusMb("VmHWM");
    const double rssAfter = StatusMb("VmRSS");
    std::printf("song search '%s': %s\n", query.c_str(), count.c_str());
    std::printf("  message %.0f ms after Enter, pane filled %.0f ms after the message\n", message,
                filled - message);
    std::printf("  memory before %.1f MB, peak %.1f MB, after %.1f MB\n", rssBefore, peak, rssAfter);

    // Every hit marked, then added: the capacity question comes when the disc is full.
    frame.SongPane()->selectAll();
    QApplication::processEvents();
    t0 = Now();
    doc.AddMarkedSongs();
    const double asked = answers.lastAt - t0;
    Settle(*frame.SelectionPane());
    std::printf("  all rows marked and added: question after %.0f ms (%s), %d songs added, done %.0f ms\n",
                asked, answers.last.c_str(), doc.SelectionEntries().Count(), Now() - t0);

    // A search without hits replaces them.
    t0 = Now();
    doc.SearchSongs("qqqqqxyzzy");
    Settle(*frame.SongPane());
    std::printf("search without hits: %.0f ms, memory after %.1f MB\n", Now() - t0, StatusMb("VmRSS"));

    // A large loaded selection compared with its own file.
    const QString listPath =
        QDir(folder).filePath(QString::fromStdString(doc.Lists()[0].displayName) + QStringLiteral(".lst"));
    const QString izb = work.filePath(QStringLiteral("izbor.izb"));
    if (!WriteSelectionFile(listPath, izb, selectionSongs)) {
        std::fprintf(stderr, "cannot write the selection file\n");
        return 1;
    }
    const std::string izbPath = QFile::encodeName(izb).toStdString();
    t0 = Now();
    doc.LoadSelectionFile(izbPath);
    Settle(*frame.SelectionPane());
    std::printf("selection of %d songs loaded: %.0f ms\n", doc.SelectionEntries().Count(), Now() - t0);
    t0 = Now();
    doc.CompareWithSelectionFile(izbPath);
    const double compared = answers.lastAt - t0;
    Settle(*frame.SelectionPane());
    std::printf("  compared with itself: message after %.0f ms (%s), painted %.0f ms\n", compared,
                answers.last.c_str(), Now() - t0);
    t0 = Now();
    doc.RemoveMarked();
    std::printf("  \"Obrisi sel.\" on the highlighted rows: question after %.0f ms\n", answers.lastAt - t0);

    // "Obrisi sve" answered with Yes, taken back and done again, each painted.
    const int songs = doc.SelectionEntries().Count();
    answers.yes = true;
    doc.RemoveAll();
    Settle(*frame.SelectionPane());
    t0 = Now();
    doc.Undo();
    Settle(*frame.SelectionPane());
    std::printf("  \"Obrisi sve\" of %d songs taken back (Ctrl+Z): %.1f ms, %d rows shown\n", songs,
                Now() - t0, frame.SelectionPane()->model()->rowCount());
    t0 = Now();
    doc.Redo();
    Settle(*frame.SelectionPane());
    std::printf("  and done again (Ctrl+Y): %.1f ms\n", Now() - t0);
    doc.SetModifiedFlag(false);
    return 0;
}
