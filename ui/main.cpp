// zvukomat: the window program.

#include "selection/PersonalData.h"
#include "ui/CPesnarikApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <filesystem>

namespace {

// The folder of the running executable, where the list files are by default.
QString ExecutableFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    QString path = error ? QString::fromLocal8Bit(argv0) : QString::fromLocal8Bit(self.string().c_str());
    return QFileInfo(path).absolutePath();
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the window system is reached, so that --help works anywhere.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::string personalData = zv::DefaultPersonalDataPath();
    zv::StartOptions options = zv::CPesnarikApp::ParseCommandLine(
        arguments, ExecutableFolder(argv[0]),
        QString::fromLocal8Bit(personalData.data(), static_cast<qsizetype>(personalData.size())));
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
    zv::CPesnarikApp zvukomat;
    if (!zvukomat.InitInstance(options))
        return 1;
    return QApplication::exec();
}
