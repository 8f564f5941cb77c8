// bench_panes: how long the window takes to show 100,000 rows in each pane, from the
// document's notification to the painted pane. Run by hand (offscreen or under Xvfb):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_panes [ROWS]

#include "document/CPesnarikDoc.h"
#include "ui/CLeftView.h"
#include "ui/CListaIzvodjaca.h"
#include "ui/CMainFrame.h"
#include "ui/CPesnarikApp.h"
#include "ui/CPesnarikView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Gives one line of seven fields, the first padded to the ten bytes that the index reads as the
// recency code. The name literal is split because a hex escape takes in every hex digit after it:
// unsplit, \xF0 would swallow the 'a'.
std::string Line(int performer, int song) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "2024-01   ;03:30;4194304  ;Izvo\xF0"
                  "a\xE8 %06d;128;Pesma \x9Ai\xE6 %06d;K%d\r\n",
                  performer, song, song);
    return buffer;
}

// Song numbers run on across performers: with 3 songs each, performer 2 gets 6, 7 and 8. A failed
// open or a short write gives false.
bool WriteList(const QString& path, int performers, int songsEach) {
    std::string bytes = "Lista\r\nzaglavlje\r\n";
    for (int p = 0; p < performers; ++p) {
        for (int s = 0; s < songsEach; ++s)
            bytes += Line(p, p * songsEach + s);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Milliseconds from the call to the end of the repaint it causes.
double Measure(QWidget& pane, const std::function<void()>& change) {
    // The clock covers the change, a synchronous repaint and the events left queued, so a change
    // that only schedules work is still charged for it.
    QElapsedTimer timer;
    timer.start();
    change();
    pane.repaint();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    // Declared before app, hence destroyed after it: the folder and its lists are removed only
    // once the program object is gone.
    QTemporaryDir dir;
    // "A" holds one song for each of many performers, "B" one performer with many songs.
    if (!WriteList(dir.filePath(QStringLiteral("A.lst")), rows, 1) ||
        !WriteList(dir.filePath(QStringLiteral("B.lst")), 1, rows)) {
        std::fprintf(stderr, "cannot write the list files\n");
        return 1;
    }
    zv::StartOptions options;
    options.listsFolder = dir.path();
    options.personalDataPath = dir.filePath(QStringLiteral("podaci.kfg"));
    zv::CPesnarikApp app;
    QElapsedTimer start;
    start.start();
    if (!app.InitInstance(options))
        return 1;
    double startUp = static_cast<double>(start.nsecsElapsed()) / 1e6;
    zv::CMainFrame& frame = app.Frame();
    zv::CPesnarikDoc& doc = app.Doc();
    // Runs what start-up left in the event queue, so that the first pane's figure does not include
    // it.
    QApplication::processEvents();

    double performers = Measure(*frame.PerformerPane(), [&] { frame.PerformerPane()->PerformerRowsReset(); });
    // List B adds a single index entry, since its lines share one performer and one recency code.
    // The call stands outside Measure, so its time is not in the song figure.
    doc.ShowEntrySongs(doc.Index().Count() - 1); // the performer of list B
    double songs = Measure(*frame.SongPane(), [&] { frame.SongPane()->SongRowsReset(); });
    // Each row goes through its own AppendEntry, so the cost per row counts, while Measure itself
    // repaints once, after the last.
    double appended = Measure(*frame.SelectionPane(), [&] {
        for (int r = 0; r < rows; ++r)
            doc.AppendEntry("Izvo\xF0"
                            "a\xE8",
                            "Pesma", 4.0f, "2024-01", "K", "03:30");
    });
    double selection = Measure(*frame.SelectionPane(), [&] { frame.SelectionPane()->SelectionRowsReset(); });

    std::printf("rows %d (performer pane %d, song pane %d, selection pane %d)\n", rows,
                frame.PerformerPane()->model()->rowCount(), frame.SongPane()->model()->rowCount(),
                frame.SelectionPane()->model()->rowCount());
    std::printf("start-up with catalogue load:      %9.1f ms\n", startUp);
    std::printf("performer pane refill and paint:   %9.1f ms\n", performers);
    std::printf("song pane refill and paint:        %9.1f ms\n", songs);
    std::printf("selection pane, rows appended:     %9.1f ms\n", appended);
    std::printf("selection pane refill and paint:   %9.1f ms\n", selection);
    doc.SetModifiedFlag(false);
    return 0;
}
