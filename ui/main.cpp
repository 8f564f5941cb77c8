// zvukomat: the window program.

#include "base/Platform.h"
#include "catalogue/ListFolders.h"
#include "selection/PersonalData.h"
#include "ui/CPesnarikApp.h"
#include "ui/TextCodec.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// The folder of the running executable, where the list files are by default.
QString ExecutableFolder(const char* argv0) {
    const std::string self = zv::ExecutablePath();
    QString path = self.empty() ? QString::fromLocal8Bit(argv0) : zv::TextCodec::PathText(self);
    return QFileInfo(path).absolutePath();
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Where the list files are looked for without --lists: beside the executable, then in the data
// folders.
QStringList ListFolders(const char* argv0) {
    const zv::DataFolderEnvironment environment{Environment("HOME"), Environment("XDG_DATA_HOME"),
                                                Environment("XDG_DATA_DIRS")};
    QStringList folders;
    for (const std::string& folder :
         zv::ListFolderCandidates(zv::TextCodec::PathBytes(ExecutableFolder(argv0)), environment))
        folders.append(zv::TextCodec::PathText(folder));
    return folders;
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the window system is reached, so that --help works anywhere.
    QStringList arguments;
    for (const std::string& argument : zv::ProgramArguments(argc, argv))
        arguments.append(zv::TextCodec::PathText(argument));
    std::string personalData = zv::DefaultPersonalDataPath();
    zv::StartOptions options = zv::CPesnarikApp::ParseCommandLine(arguments, ListFolders(argv[0]),
                                                                  zv::TextCodec::PathText(personalData));
    if (options.help) {
        std::fputs(zv::CPesnarikApp::Usage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", options.error.toLocal8Bit().constData(),
                     zv::CPesnarikApp::Usage().toLocal8Bit().constData());
        return 2;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zvukomat"));
    // The desktop entry that started it, so that the desktop shows its name and icon for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("zvukomat"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("zvukomat"), QIcon(QStringLiteral(":/zvukomat.svg"))));
    zv::CPesnarikApp zvukomat;
    if (!zvukomat.InitInstance(options))
        return 1;
    return QApplication::exec();
}
