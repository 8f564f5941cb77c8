// zvukomat-cli: the program's core for the vendor and for scripts. Output is the core's bytes
// unchanged, one record a line, fields separated by TAB, lines ended by LF.

#include "catalogue/RunTime.h"
#include "catalogue/SongRecord.h"
#include "cli/CliWindow.h"
#include "document/CPesnarikDoc.h"
#include "selection/StatusTexts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Upotreba: zvukomat-cli [--lists DIR] KOMANDA ...\n"
    "\n"
    "  --lists DIR       folder sa listama (*.lst); bez njega tekuci folder\n"
    "\n"
    "Komande:\n"
    "  files             liste po redu: broj TAB naziv TAB putanja\n"
    "  index [--file N]  stavke indeksa (ili stavke koje panel izvodjaca prikazuje za listu N):\n"
    "                    stavka TAB lista TAB pocetak TAB pozicija TAB aktuelnost TAB izvodjac\n"
    "  songs STAVKA      pesme stavke indeksa kao u panelu pesama:\n"
    "                    naziv TAB velicina TAB trajanje TAB aktuelnost TAB kljuc,\n"
    "                    pa red sa tekstovima panela 1 i 2 statusne linije\n"
    "  order FILE        ucitava izbor kao program i ispisuje ga:\n"
    "                    P TAB i TAB licni podatak i (i od 0 do 5), K TAB vrsta izbora,\n"
    "                    E TAB izvodjac TAB pesma TAB aktuelnost TAB kljuc TAB velicina TAB sekunde\n"
    "                    TAB found ili missing, pa S TAB panel 3 TAB panel 4 TAB panel 5;\n"
    "                    izlaz 0, 3 kad neke pesme nisu u listama, 1 kad se fajl ne moze otvoriti\n"
    "  compare A B       ucitava izbor A, uporedjuje ga sa fajlom B: H TAB red za svaki\n"
    "                    oznaceni red, pa poruka sa brojem; izlaz 1 kad se A ili B ne moze otvoriti\n"
    "  resave A OUT      ucitava izbor A i snima ga u OUT kao program (licni podaci iz A);\n"
    "                    izlaz 0, 3 kad neke pesme nisu u listama, 1 kad A ili OUT nije uspelo\n"
    "  --help            ovaj opis\n";

// Collects the output and writes it in large pieces.
class Output {
public:
    ~Output() { Flush(); }
    Output& operator<<(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= (1u << 20))
            Flush();
        return *this;
    }
    Output& operator<<(char c) {
        buffer_.push_back(c);
        return *this;
    }
    Output& operator<<(long long n) { return *this << std::string_view(std::to_string(n)); }
    void Flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        buffer_.clear();
    }

private:
    std::string buffer_;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

// A whole decimal number in the int32 range, or false.
bool ParseNumber(std::string_view text, std::int32_t& value) {
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    long long n = std::stoll(std::string(text));
    if (n > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(n);
    return true;
}

int Files(zv::CPesnarikDoc& doc) {
    if (!doc.DiscoverListFiles())
        return 1;
    Output out;
    const zv::ListFiles& lists = doc.Lists();
    for (std::size_t f = 0; f < lists.Count(); ++f)
        out << static_cast<long long>(f) << '\t' << lists.displayName[f] << '\t' << lists.path[f] << '\n';
    return 0;
}

void PrintEntry(Output& out, const zv::CatalogueIndex& index, std::int32_t e) {
    out << static_cast<long long>(e) << '\t' << static_cast<long long>(index.fileNumber[e]) << '\t'
        << static_cast<long long>(index.startsRun[e]) << '\t' << static_cast<long long>(index.offset[e])
        << '\t' << index.recencyCode[e] << '\t' << index.performer[e] << '\n';
}

int Index(zv::CPesnarikDoc& doc, const std::vector<std::string_view>& args) {
    bool oneFile = false;
    std::int32_t file = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--file" && i + 1 < args.size()) {
            if (!ParseNumber(args[++i], file))
                return Fail("Neispravan broj liste : " + std::string(args[i]));
            oneFile = true;
        } else {
            return Fail("Nepoznat argument : " + std::string(args[i]));
        }
    }
    doc.LoadCatalogue();
    if (doc.Lists().Count() == 0)
        return 1;
    if (oneFile && static_cast<std::size_t>(file) >= doc.Lists().Count())
        return Fail("Nema liste broj " + std::to_string(file));
    Output out;
    const zv::CatalogueIndex& index = doc.Index();
    if (oneFile) {
        for (std::int32_t e : doc.EntriesOfListFile(file))
            PrintEntry(out, index, e);
    } else {
        for (std::int32_t e = 0; e < index.Count(); ++e)
            PrintEntry(out, index, e);
    }
    return 0;
}

int Songs(zv::CPesnarikDoc& doc, zv::CliWindow& window, const std::vector<std::string_view>& args) {
    std::int32_t entry = 0;
    if (args.size() != 1)
        return Fail("Komanda songs trazi broj stavke indeksa");
    if (!ParseNumber(args[0], entry))
        return Fail("Neispravan broj stavke : " + std::string(args[0]));
    doc.LoadCatalogue();
    if (doc.Lists().Count() == 0)
        return 1;
    if (entry >= doc.Index().Count())
        return Fail("Nema stavke broj " + std::to_string(entry) + " u indeksu");
    doc.ShowEntrySongs(entry);
    Output out;
    const zv::SongList& songs = doc.Songs();
    for (std::int32_t r = 0; r < songs.Count(); ++r) {
        out << songs.title[r] << '\t' << songs.sizeText[r] << '\t' << songs.duration[r] << '\t'
            << songs.recencyCode[r] << '\t' << songs.songKey[r] << '\n';
    }
    out << window.PaneText(1) << '\t' << window.PaneText(2) << '\n';
    return 0;
}

// Finds the list files (without indexing them: a load reads the lists itself) and loads a
// selection file into the document as the program's load does.
zv::SelectionLoad LoadSelection(zv::CPesnarikDoc& doc, std::string_view path) {
    doc.DiscoverListFiles();
    return doc.LoadSelectionFile(std::string(path));
}

int LoadStatus(const zv::SelectionLoad& load) {
    return load.Missing() > 0 ? 3 : 0;
}

int Order(zv::CPesnarikDoc& doc, zv::CliWindow& window, const std::vector<std::string_view>& args) {
    if (args.size() != 1)
        return Fail("Komanda order trazi fajl sa izborom");
    zv::SelectionLoad load = LoadSelection(doc, args[0]);
    if (!load.opened)
        return 1;
    Output out;
    const zv::PersonalData& personal = doc.OrderPersonalData();
    for (std::size_t i = 0; i < personal.size(); ++i)
        out << "P\t" << static_cast<long long>(i) << '\t' << personal[i] << '\n';
    out << "K\t" << static_cast<long long>(doc.SelectionKind()) << '\n';
    const zv::Selection& entries = doc.SelectionEntries();
    for (std::int32_t i = 0; i < entries.Count(); ++i) {
        bool found =
            static_cast<std::size_t>(i) < load.found.size() && load.found[static_cast<std::size_t>(i)];
        out << "E\t" << entries.Performer(i) << '\t' << entries.Title(i) << '\t' << entries.RecencyCode(i)
            << '\t' << entries.SongKey(i) << '\t' << zv::SizeText(entries.SizeMb(i)) << '\t'
            << static_cast<long long>(entries.DurationSeconds(i)) << '\t' << (found ? "found" : "missing")
            << '\n';
    }
    out << "S\t" << window.PaneText(zv::kPaneSelectionCount) << '\t'
        << window.PaneText(zv::kPaneSelectionSize) << '\t' << window.PaneText(zv::kPaneSelectionDuration)
        << '\n';
    return LoadStatus(load);
}

int Compare(zv::CPesnarikDoc& doc, zv::CliWindow& window, const std::vector<std::string_view>& args) {
    if (args.size() != 2)
        return Fail("Komanda compare trazi dva fajla sa izborom");
    if (!LoadSelection(doc, args[0]).opened)
        return 1;
    window.SetEchoMessages(false);
    std::int64_t pairs = doc.CompareWithSelectionFile(std::string(args[1]));
    window.SetEchoMessages(true);
    if (pairs < 0)
        return Fail(window.LastMessage());
    Output out;
    for (int row : window.Highlighted())
        out << "H\t" << static_cast<long long>(row) << '\n';
    out << window.LastMessage() << '\n';
    return 0;
}

int Resave(zv::CPesnarikDoc& doc, const std::vector<std::string_view>& args) {
    if (args.size() != 2)
        return Fail("Komanda resave trazi fajl sa izborom i fajl u koji se snima");
    zv::SelectionLoad load = LoadSelection(doc, args[0]);
    if (!load.opened)
        return 1;
    if (!doc.StoreSelectionFile(std::string(args[1])))
        return 1;
    return LoadStatus(load);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string folder = ".";
    std::size_t i = 0;
    while (i < args.size() && args[i].starts_with("--")) {
        if (args[i] == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[i] == "--lists" && i + 1 < args.size()) {
            folder = std::string(args[i + 1]);
            i += 2;
            continue;
        }
        std::fputs(kUsage, stderr);
        return Fail("Nepoznata opcija : " + std::string(args[i]));
    }
    if (i >= args.size()) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    std::string_view command = args[i];
    std::vector<std::string_view> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    for (std::string_view a : rest) {
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }

    zv::CliWindow window;
    // The tool keeps no personal data: a selection's personal data is what its file holds.
    zv::CPesnarikDoc doc(folder, std::string());
    doc.SetStatusBar(&window);
    doc.SetMessages(&window);
    doc.SetSelectionPane(&window);

    if (command == "files")
        return rest.empty() ? Files(doc) : Fail("Komanda files nema argumente");
    if (command == "index")
        return Index(doc, rest);
    if (command == "songs")
        return Songs(doc, window, rest);
    if (command == "order")
        return Order(doc, window, rest);
    if (command == "compare")
        return Compare(doc, window, rest);
    if (command == "resave")
        return Resave(doc, rest);
    std::fputs(kUsage, stderr);
    return Fail("Nepoznata komanda : " + std::string(command));
}
