// zvukomat-cli: the program's core for the vendor and for scripts. Output is the core's bytes
// unchanged, one record a line, fields separated by TAB, lines ended by LF.

#include "catalogue/RunTime.h"
#include "cli/CliWindow.h"
#include "document/CPesnarikDoc.h"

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
    zv::CPesnarikDoc doc(folder);
    doc.SetStatusBar(&window);
    doc.SetMessages(&window);

    if (command == "files")
        return rest.empty() ? Files(doc) : Fail("Komanda files nema argumente");
    if (command == "index")
        return Index(doc, rest);
    if (command == "songs")
        return Songs(doc, window, rest);
    std::fputs(kUsage, stderr);
    return Fail("Nepoznata komanda : " + std::string(command));
}
