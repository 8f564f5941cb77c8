#pragma once
// A small catalogue written by the test, and the window program started on it.

#include "document/CPesnarikDoc.h"
#include "tests/core/FakeWindow.h"
#include "ui/CPesnarikApp.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

namespace zv::test {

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
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            QTest::qFail("cannot write a list file", __FILE__, __LINE__);
    }

private:
    QTemporaryDir dir_;
};

// The window program started on the catalogue, with its questions answered by a script.
struct StartedApp {
    Catalogue catalogue;
    CPesnarikApp app;
    FakeMessages messages;
    bool started = false;

    StartedApp() {
        StartOptions options;
        options.listsFolder = catalogue.Folder();
        options.personalDataPath = catalogue.PersonalDataPath();
        started = app.InitInstance(options);
        app.Doc().SetMessages(&messages);
    }
};

} // namespace zv::test
