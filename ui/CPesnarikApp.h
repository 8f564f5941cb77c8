#pragma once
// The application: reads the command line, builds the document and the main window, shows the
// window and loads the catalogue, and opens the about box and the instructions.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace zv {

class CMainFrame;
class IUserDialogs;
class CPesnarikDoc;
class ModalDialogs;
class TextCodec;

// What the command line asks for.
struct StartOptions {
    QString listsFolder;      // the folder named by --lists; empty: the first of listFolders with lists
    QStringList listFolders;  // without --lists: where the list files are looked for, in turn
    QString personalDataPath; // where the personal data is kept between runs
    QString selectionFile;    // a selection file to load at start; empty for none
    bool help = false;
    QString error; // not empty when the command line cannot be used
    // Answers the program's messages, questions and other dialogs in place of the window's own,
    // from the first message at start-up on (tests); null for the window's own dialogs.
    IUserDialogs* dialogs = nullptr;
};

class CPesnarikApp {
public:
    CPesnarikApp();
    ~CPesnarikApp();
    CPesnarikApp(const CPesnarikApp&) = delete;
    CPesnarikApp& operator=(const CPesnarikApp&) = delete;

    // arguments without the program name; listFolders are looked in unless --lists names a
    // folder, defaultPersonalData is used when no option names one.
    static StartOptions ParseCommandLine(const QStringList& arguments, const QStringList& listFolders,
                                         const QString& defaultPersonalData);
    static QString Usage();
    // The translation of Qt's standard dialogs (file choosers, their questions, button texts) in
    // folder that fits the language: the locale's own, else for Serbian, which Qt is not
    // translated into, Croatian. Empty when there is none.
    static QString StandardDialogsTranslation(const QLocale& locale, const QString& folder);

    // Start-up: the document, the main window with its panes, the window shown, then the
    // catalogue loaded and, when one was named, the selection file. False when the program
    // cannot go on.
    bool InitInstance(const StartOptions& options);

    void OnAppAbout();
    void OnHelpInstructions();

    CPesnarikDoc& Doc() const { return *doc_; }
    CMainFrame& Frame() const { return *frame_; }
    TextCodec& Codec() const { return *codec_; }
    ModalDialogs& Dialogs() const { return *dialogs_; }

private:
    void BindCommands();
    // Logs the selection pane's rows and status texts after the start's selection file was loaded
    // (category zvukomat.start, level info, off unless the logging rules turn it on).
    void ReportStartSelection(const QString& file) const;
    // The standard dialogs in the user's language, from Qt's translations.
    void LoadStandardTranslations();

    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<TextCodec> codec_;
    std::unique_ptr<CPesnarikDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<ModalDialogs> dialogs_;
};

} // namespace zv
