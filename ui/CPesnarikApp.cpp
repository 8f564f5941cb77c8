#include "ui/CPesnarikApp.h"

#include "document/CPesnarikDoc.h"
#include "selection/StatusTexts.h"
#include "ui/CAboutDlg.h"
#include "ui/CInstructionsDlg.h"
#include "ui/CLeftView.h"
#include "ui/CListaIzvodjaca.h"
#include "ui/CMainFrame.h"
#include "ui/CPesnarikView.h"
#include "ui/ModalDialogs.h"
#include "ui/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QScreen>
#include <QStringList>
#include <QThread>
#include <QTranslator>
#include <QWindow>

// The toolbar images are compiled into the library; a static library needs them registered.
static void RegisterResources() {
    Q_INIT_RESOURCE(zvukomat);
}

namespace zv {

// What the window shows once a selection file named at the start is loaded, for checks from
// outside the window (the package test): QT_LOGGING_RULES="zvukomat.start.info=true".
Q_LOGGING_CATEGORY(lcStart, "zvukomat.start", QtWarningMsg)

namespace {

// Shows the window and paints it, frame, bars, empty panes and status texts, before the work
// that follows: the catalogue load would otherwise leave it unpainted (black) for as long as it
// takes. The window system shows a window some time after it is asked to; what the user types or
// clicks meanwhile waits until the program is ready for it.
void ShowPainted(QWidget& window) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (window.windowHandle() != nullptr && !window.windowHandle()->isExposed() &&
           waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    window.repaint();
    // What was painted goes to the screen now, not when the event loop next runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

CPesnarikApp::CPesnarikApp() {
    RegisterResources();
}

CPesnarikApp::~CPesnarikApp() {
    // The window goes first: its panes read the document until they are destroyed.
    dialogs_.reset();
    frame_.reset();
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

StartOptions CPesnarikApp::ParseCommandLine(const QStringList& arguments, const QStringList& listFolders,
                                            const QString& defaultPersonalData) {
    StartOptions options;
    options.listFolders = listFolders;
    options.personalDataPath = defaultPersonalData;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            options.help = true;
        } else if (argument == QStringLiteral("--lists") || argument == QStringLiteral("--personal-data")) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("Posle %1 nedostaje putanja.").arg(argument);
                return options;
            }
            (argument == QStringLiteral("--lists") ? options.listsFolder : options.personalDataPath) =
                arguments.at(++i);
            if (argument == QStringLiteral("--lists"))
                options.listFolders.clear();
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            options.error = QStringLiteral("Nepoznata opcija: %1").arg(argument);
            return options;
        } else if (options.selectionFile.isEmpty()) {
            options.selectionFile = argument;
        } else {
            options.error = QStringLiteral("Moze se zadati samo jedna izborna lista.");
            return options;
        }
    }
    return options;
}

QString CPesnarikApp::Usage() {
    return QStringLiteral(
        "Upotreba: zvukomat [--lists DIR] [--personal-data FAJL] [IZBOR.izb]\n"
        "\n"
        "  --lists DIR             folder sa listama pesama (*.lst); bez njega folder programa,\n"
        "                          ako u njemu ima lista, pa $XDG_DATA_HOME/zvukomat/liste\n"
        "                          (~/.local/share/zvukomat/liste), pa zvukomat/liste u\n"
        "                          svakom folderu iz $XDG_DATA_DIRS (/usr/local/share,\n"
        "                          /usr/share)\n"
        "  --personal-data FAJL    fajl sa licnim podacima; bez njega\n"
        "                          ~/.config/zvukomat/podaci.kfg\n"
        "  IZBOR.izb               izborna lista koja se ucitava pri pokretanju\n"
        "  --help                  ovaj opis\n");
}

QString CPesnarikApp::StandardDialogsTranslation(const QLocale& locale, const QString& folder) {
    QStringList names;
    for (QString language : locale.uiLanguages()) {
        // sr-Latn-RS is tried as sr_Latn_RS, sr_Latn and sr.
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (; !language.isEmpty();
             language.truncate(std::max<qsizetype>(0, language.lastIndexOf(QLatin1Char('_')))))
            names << language;
    }
    if (locale.language() == QLocale::Serbian)
        names << QStringLiteral("hr"); // the closest language Qt is translated into
    const QDir translations(folder);
    for (const QString& name : std::as_const(names)) {
        QString file = translations.filePath(QStringLiteral("qtbase_") + name + QStringLiteral(".qm"));
        if (QFileInfo::exists(file))
            return file;
    }
    return {};
}

void CPesnarikApp::LoadStandardTranslations() {
    const QString file =
        StandardDialogsTranslation(QLocale::system(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (file.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
        translator_ = std::move(translator);
}

bool CPesnarikApp::InitInstance(const StartOptions& options) {
    LoadStandardTranslations();
    codec_ = std::make_unique<TextCodec>();
    // A folder named on the command line is the only one; else the folders are tried in turn.
    const bool search = options.listsFolder.isEmpty() && !options.listFolders.isEmpty();
    doc_ = std::make_unique<CPesnarikDoc>(
        TextCodec::PathBytes(search ? options.listFolders.first() : options.listsFolder),
        TextCodec::PathBytes(options.personalDataPath));
    if (search) {
        std::vector<std::string> folders;
        for (const QString& folder : options.listFolders)
            folders.push_back(TextCodec::PathBytes(folder));
        doc_->SetListFolders(std::move(folders));
    }
    // The index build and the song search use every processor the machine has.
    doc_->SetThreads(static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())));

    QScreen* screen = QGuiApplication::primaryScreen();
    QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    frame_ = std::make_unique<CMainFrame>(*doc_, *codec_, FrameSizes::ForDesktopWidth(desktop.width()));
    frame_->PlaceOnDesktop(desktop);

    dialogs_ = std::make_unique<ModalDialogs>(*frame_, *codec_, [this] { return doc_->ShownListFile(); });
    doc_->AttachWindow({frame_->PerformerPane(), frame_->SongPane(), frame_->SelectionPane(), frame_.get(),
                        options.dialogs != nullptr ? options.dialogs : dialogs_.get()});
    BindCommands();
    frame_->SetCloseCheck([this] {
        if (!doc_->SaveModified())
            return false;
        doc_->OnCloseDocument();
        return true;
    });

    // The keyboard starts in the performer pane, where the user begins.
    frame_->PerformerPane()->setFocus(Qt::OtherFocusReason);
    ShowPainted(*frame_);
    // Out of memory during the load, the window shows what was loaded and says why not more.
    bool loaded = true;
    doc_->RunCommand([this, &loaded] { loaded = doc_->LoadCatalogue(); });
    // The list files are known now: decode their texts as each is written.
    frame_->BeginWait();
    codec_->SetFileEncodings(doc_->ListEncodings());
    frame_->EndWait();
    frame_->RefreshTexts();
    frame_->UpdateCaption();
    if (loaded && !options.selectionFile.isEmpty()) {
        doc_->RunCommand(
            [this, &options] { doc_->LoadSelectionFile(TextCodec::PathBytes(options.selectionFile)); });
        ReportStartSelection(options.selectionFile);
    }
    return loaded;
}

void CPesnarikApp::ReportStartSelection(const QString& file) const {
    if (!lcStart().isInfoEnabled())
        return;
    qCInfo(lcStart).noquote() << QStringLiteral("Izborna lista %1: %2 redova")
                                     .arg(file,
                                          QString::number(frame_->SelectionPane()->model()->rowCount()));
    qCInfo(lcStart).noquote() << QStringLiteral("S\t%1\t%2\t%3")
                                     .arg(frame_->StatusPane(kPaneSelectionCount)->text(),
                                          frame_->StatusPane(kPaneSelectionSize)->text(),
                                          frame_->StatusPane(kPaneSelectionDuration)->text());
}

void CPesnarikApp::BindCommands() {
    CMainFrame& frame = *frame_;
    frame.BindCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame.BindCommand(ID_HELP_INSTRUCTIONS, [this] { OnHelpInstructions(); });
    CPesnarikDoc& doc = *doc_;
    // Every command of the document runs through it, which tells a lack of memory and keeps the
    // selection as it was.
    auto bind = [&frame, &doc](CommandId id, void (CPesnarikDoc::*operation)()) {
        frame.BindCommand(id,
                          [&doc, operation] { doc.RunCommand([&doc, operation] { (doc.*operation)(); }); });
    };
    bind(ID_SELECTION_NEW, &CPesnarikDoc::OnSelectionNew);
    bind(ID_SELECTION_OPEN, &CPesnarikDoc::OnSelectionOpen);
    frame.BindCommand(ID_SELECTION_SAVE, [&doc] { doc.RunCommand([&doc] { doc.OnSelectionSave(); }); });
    bind(ID_ADD_MARKED, &CPesnarikDoc::AddMarkedSongs);
    bind(ID_ADD_ALL, &CPesnarikDoc::AddShownSongs);
    bind(ID_REMOVE_MARKED, &CPesnarikDoc::RemoveMarked);
    bind(ID_REMOVE_ALL, &CPesnarikDoc::RemoveAll);
    bind(ID_SELECTION_SORT, &CPesnarikDoc::SortSelection);
    bind(ID_SELECTION_COMPARE, &CPesnarikDoc::OnSelectionCompare);
    bind(ID_FIND_PERFORMER, &CPesnarikDoc::FindPerformer);
    bind(ID_FIND_SONG, &CPesnarikDoc::FindSong);
    bind(ID_SORT_BY_NAME, &CPesnarikDoc::SortByName);
    bind(ID_SORT_BY_RECENCY, &CPesnarikDoc::SortByRecency);
    bind(ID_CTX_ADD_MARKED, &CPesnarikDoc::AddMarkedSongs);
    bind(ID_CTX_ADD_PERFORMERS, &CPesnarikDoc::AddMarkedPerformers);
    bind(ID_CTX_REMOVE_MARKED, &CPesnarikDoc::RemoveMarked);
    bind(ID_EDIT_UNDO, &CPesnarikDoc::Undo);
    bind(ID_EDIT_REDO, &CPesnarikDoc::Redo);
    frame.SelectionHistoryChanged(doc.CanUndo(), doc.CanRedo());
}

void CPesnarikApp::OnAppAbout() {
    CAboutDlg dialog(frame_->Vendor(), frame_.get());
    dialog.exec();
}

void CPesnarikApp::OnHelpInstructions() {
    CInstructionsDlg dialog(frame_.get());
    dialog.exec();
}

} // namespace zv
