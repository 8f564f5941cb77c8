// zv-make-lists: writes made-up song lists (*.lst) for the demo catalogue and for the benchmarks.
// Every name in here is invented from small word pools; the output depends only on the seed and the
// sizes asked for, so the same call always writes the same bytes.
//
// A list file: two header lines, then one song per line,
//   code;duration;size;performer;bitrate;title;songKey
// with the recency code padded to 10 characters and fields 0 to 2 of fixed width, so the third
// separator stands at the same position on every line. Names are written in Windows-1250.

#include "base/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kUsage = "Upotreba:\n"
                               "  zv-make-lists --demo FOLDER\n"
                               "      demo katalog: cetiri liste, nekoliko hiljada pesama, i prodavac.ini\n"
                               "  zv-make-lists [--seed S] --songs N [--files F] FOLDER\n"
                               "      N pesama rasporedjenih u F lista (podrazumevano S=1, F=1)\n"
                               "\n"
                               "Isto seme i iste velicine uvek daju iste fajlove. Postojece liste\n"
                               "istog imena u folderu se zamenjuju.\n";

constexpr std::uint64_t kMaxSongs = 100'000'000;
constexpr std::uint64_t kMaxFiles = 9'999;

// splitmix64: small, fast and the same on every platform (the standard distributions are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in [0, n); n > 0.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>((Next() >> 32) * n >> 32); }
    // A number in [lo, hi].
    std::uint32_t Between(std::uint32_t lo, std::uint32_t hi) { return lo + Below(hi - lo + 1); }
    // True with the given chance in percent.
    bool Percent(std::uint32_t p) { return Below(100) < p; }
    template <typename T> const T& Pick(const std::vector<T>& from) {
        return from[Below(static_cast<std::uint32_t>(from.size()))];
    }

private:
    std::uint64_t state_;
};

// The source is UTF-8; the lists are Windows-1250. Only the letters the pools use are mapped.
std::string ToWindows1250(std::string_view utf8) {
    struct Letter {
        const char* utf8;
        char cp1250;
    };
    static constexpr Letter kLetters[] = {
        {"č", '\xE8'}, {"ć", '\xE6'}, {"š", '\x9A'}, {"ž", '\x9E'}, {"đ", '\xF0'},
        {"Č", '\xC8'}, {"Ć", '\xC6'}, {"Š", '\x8A'}, {"Ž", '\x8E'}, {"Đ", '\xD0'},
    };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out.push_back(utf8[i++]);
            continue;
        }
        bool mapped = false;
        for (const Letter& l : kLetters) {
            std::size_t n = std::strlen(l.utf8);
            if (utf8.substr(i, n) == l.utf8) {
                out.push_back(l.cp1250);
                i += n;
                mapped = true;
                break;
            }
        }
        if (!mapped) {
            // A letter outside the table is a mistake in the pools below, not in the input.
            std::fprintf(stderr, "Slovo bez preslikavanja u Windows-1250 u : %.*s\n",
                         static_cast<int>(utf8.size()), utf8.data());
            std::exit(2);
        }
    }
    return out;
}

std::vector<std::string> Encoded(std::initializer_list<const char*> words) {
    std::vector<std::string> out;
    for (const char* w : words)
        out.push_back(ToWindows1250(w));
    return out;
}

// Word pools for performers, compilations and titles.
struct Pools {
    std::vector<std::string> firstNames =
        Encoded({"Ana",     "Biljana", "Bojan",    "Branka",  "Čedomir", "Danijela", "Dejan",    "Dragana",
                 "Đorđe",   "Goran",   "Gordana",  "Ivana",   "Jelena",  "Jovan",    "Katarina", "Ljiljana",
                 "Ljubiša", "Marija",  "Marko",    "Milan",   "Milica",  "Miloš",    "Mirjana",  "Nada",
                 "Nenad",   "Nikola",  "Olivera",  "Predrag", "Radmila", "Saša",     "Slađana",  "Snežana",
                 "Srđan",   "Stefan",  "Svetlana", "Tamara",  "Tijana",  "Vesna",    "Vlada",    "Zoran",
                 "Željko",  "Živorad", "Žaklina",  "Ćirilo",  "Šemsa",   "Dušan"});
    std::vector<std::string> surnames = Encoded(
        {"Aleksić",     "Babić",     "Bogdanović", "Cvetković",  "Čović",      "Đukić",      "Đurović",
         "Filipović",   "Gajić",     "Ilić",       "Janković",   "Jovanović",  "Kostić",     "Kovačević",
         "Lazić",       "Lukić",     "Marinković", "Marković",   "Milenković", "Milošević",  "Mitić",
         "Nikolić",     "Novaković", "Obradović",  "Pavlović",   "Perić",      "Petrović",   "Popović",
         "Radovanović", "Ristić",    "Savić",      "Simić",      "Stanković",  "Stojanović", "Šarić",
         "Šćekić",      "Tasić",     "Todorović",  "Trifunović", "Vasić",      "Vučković",   "Vuković",
         "Zdravković",  "Živković",  "Žugić",      "Ćosić",      "Mađarević",  "Drašković"});
    std::vector<std::string> bandAdjectives =
        Encoded({"Crveni", "Zlatni", "Noćni", "Tihi", "Divlji", "Beli", "Srebrni", "Južni", "Gradski", "Ludi",
                 "Stari", "Mladi", "Gvozdeni", "Šareni", "Žuti", "Daleki", "Vreli", "Ćutljivi"});
    std::vector<std::string> bandNouns =
        Encoded({"Talasi", "Vetrovi", "Anđeli", "Mostovi", "Signali", "Putnici", "Šumari", "Žeteoci",
                 "Golubovi", "Jahači", "Svirači", "Čuvari", "Mornari", "Lopovi", "Sanjari", "Đaci"});
    std::vector<std::string> groupWords =
        Encoded({"Grupa", "Orkestar", "Trio", "Kvartet", "Ansambl", "Bend"});
    std::vector<std::string> groupNames =
        Encoded({"Zora", "Kosava", "Jugovina", "Ponoć", "Vihor", "Šljivik", "Đerdan", "Čarolija", "Žar",
                 "Ravnica", "Vidici", "Sazvežđe", "Kaldrma", "Izvor"});
    std::vector<std::string> compilations =
        Encoded({"Hitovi leta", "Narodni biseri", "Zlatna kolekcija", "Kafanska noć", "Žurka do zore",
                 "Zabavni program", "Šlageri za pamćenje", "Dečje pesme", "Đački rastanak", "Najlepše balade",
                 "Festivalske pesme", "Izvorna muzika", "Čarobni akordi", "Gradske romanse",
                 "Tamburaški biseri", "Hitovi godine"});
    std::vector<std::string> djNames =
        Encoded({"dj Žika", "dj Mare", "dj Ćale", "dj Šone", "dj Pera", "dj Đole", "mc Čarli", "dj Bata"});
    std::vector<std::string> titleHeads =
        Encoded({"Ljubav", "Noć",   "Suze",  "Pesma",   "Kiša",    "Ruže",   "Čaša",  "Šljivik", "Žeđ",
                 "Đerdan", "Reka",  "Oči",   "Srce",    "Mesec",   "Zima",   "Leto",  "Kafana",  "Put",
                 "Vino",   "Ulica", "Jesen", "Zora",    "Ćuprija", "Tišina", "Šapat", "Čežnja",  "Dani",
                 "Pismo",  "Ples",  "Sreća", "Stanica", "Lađa",    "Žena",   "Drug",  "Kuća",    "Nebo"});
    std::vector<std::string> titleTails =
        Encoded({"bez kraja",    "u Beogradu",    "na dugme",    "od stakla",   "za kraj",
                 "pored Dunava", "moje mladosti", "i vino",      "u ponoć",     "na kiši",
                 "iz Šumadije",  "za dvoje",      "bez tebe",    "sa juga",     "što ne prolazi",
                 "u Novom Sadu", "na Ibru",       "do zore",     "za rastanak", "od šećera",
                 "na pijaci",    "u tuđini",      "kraj Morave", "među nama",   "u ogledalu"});
    std::vector<std::string> titleSuffixes =
        Encoded({" (uživo)", " (remiks)", " (akustično)", " (duet)", " (instrumental)"});
};

struct FilePlan {
    std::string name;          // file name with its extension
    std::uint64_t songs = 0;   // song lines after the header
    bool crlf = true;          // line end of every line
    bool compilations = false; // only compilations (a whole disc each), no single performers
};

struct Options {
    std::uint64_t seed = 1;
    std::vector<FilePlan> files;
    std::string folder;
    bool demo = false; // the demo catalogue, with the demo vendor's prodavac.ini
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    // Writes one list file in pieces of about a megabyte; false when a write failed.
    bool WriteList(std::FILE* file, const FilePlan& plan) {
        const char* eol = plan.crlf ? "\r\n" : "\n";
        std::string out;
        out += "Zvukomat lista pesama: ";
        out += plan.name.substr(0, plan.name.size() - 4);
        out += " (" + std::to_string(plan.songs) + " pesama)";
        out += eol;
        out += "Aktuelnost;Trajanje;Velicina;Izvodjac;Bitrate;Naziv;Sifra";
        out += eol;
        std::uint64_t left = plan.songs;
        std::string previous;
        while (left > 0) {
            std::string performer = PerformerOtherThan(previous, plan.compilations);
            std::uint64_t runLength = std::min<std::uint64_t>(
                left, plan.compilations ? random_.Between(10, 24) : random_.Between(1, 30));
            WriteRun(out, performer, static_cast<std::uint32_t>(runLength), eol);
            left -= runLength;
            previous = std::move(performer);
            if (out.size() >= (1u << 20) || left == 0) {
                if (std::fwrite(out.data(), 1, out.size(), file) != out.size())
                    return false;
                out.clear();
            }
        }
        return out.empty() || std::fwrite(out.data(), 1, out.size(), file) == out.size();
    }

private:
    // Months from 2024-01 to 2026-12: few codes overall, so in recency order thousands of entries
    // share one.
    static constexpr std::uint32_t kFirstYear = 2024;
    static constexpr std::uint32_t kMonths = 36;
    // The codes of one run lie within this many months.
    static constexpr std::uint32_t kWindow = 12;

    static std::string RecencyCode(std::uint32_t month) {
        char text[16];
        std::snprintf(text, sizeof text, "%04u-%02u", kFirstYear + month / 12, month % 12 + 1);
        return text;
    }

    std::string Compilation() {
        return random_.Pick(pools_.compilations) + " " + std::to_string(random_.Between(1, 24));
    }

    std::string Performer() {
        std::uint32_t kind = random_.Below(100);
        if (kind < 72)
            return random_.Pick(pools_.firstNames) + " " + random_.Pick(pools_.surnames);
        if (kind < 84)
            return random_.Pick(pools_.bandAdjectives) + " " + random_.Pick(pools_.bandNouns);
        if (kind < 91)
            return random_.Pick(pools_.groupWords) + " " + random_.Pick(pools_.groupNames);
        if (kind < 97)
            return Compilation();
        return random_.Pick(pools_.djNames);
    }

    // Two neighbouring runs of one performer would be one run; the name must change.
    std::string PerformerOtherThan(const std::string& previous, bool compilation) {
        for (;;) {
            std::string name = compilation ? Compilation() : Performer();
            if (name != previous)
                return name;
        }
    }

    std::string Title() {
        std::string title = random_.Pick(pools_.titleHeads);
        if (random_.Percent(80))
            title += " " + random_.Pick(pools_.titleTails);
        if (random_.Percent(6))
            title += random_.Pick(pools_.titleSuffixes);
        return title;
    }

    // One performer's songs: a few recency codes (months not far apart), each used at least once,
    // repeated and mixed within the run as songs were added over time.
    void WriteRun(std::string& out, const std::string& performer, std::uint32_t length, const char* eol) {
        std::uint32_t codeCount = std::min(length, random_.Between(1, 5));
        std::uint32_t newest = random_.Between(kWindow - 1, kMonths - 1);
        std::vector<std::uint32_t> months;
        while (months.size() < codeCount) {
            std::uint32_t m = newest - random_.Below(kWindow);
            if (std::find(months.begin(), months.end(), m) == months.end())
                months.push_back(m);
        }
        std::vector<std::uint32_t> lineMonth(length);
        for (std::uint32_t i = 0; i < length; ++i)
            lineMonth[i] = i < codeCount ? months[i] : months[random_.Below(codeCount)];
        for (std::uint32_t i = length; i > 1; --i)
            std::swap(lineMonth[i - 1], lineMonth[random_.Below(i)]);

        // Now and then a list writes a performer in a second form within the run, in capitals or
        // with blanks after the name; letter case and blanks do not split a run.
        const std::string other = random_.Percent(3) ? OtherForm(performer) : performer;
        for (std::uint32_t i = 0; i < length; ++i) {
            const bool useOther = i > 0 && random_.Percent(30);
            WriteSong(out, useOther ? other : performer, RecencyCode(lineMonth[i]), eol);
        }
    }

    // The name in capitals when it is plain ASCII, otherwise followed by two blanks.
    static std::string OtherForm(const std::string& name) {
        std::string upper = name;
        for (char& c : upper) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return name + "  ";
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        return upper;
    }

    void WriteSong(std::string& out, const std::string& performer, const std::string& code, const char* eol) {
        // Playing time: mostly three to five minutes, now and then a long medley.
        std::uint32_t seconds =
            random_.Percent(3) ? random_.Between(400, 599) : 130 + random_.Below(130) + random_.Below(130);
        std::uint32_t bitrate = random_.Percent(80) ? 128 : 160; // kbit/s: about 1 MB a minute
        std::uint32_t bytes = seconds * bitrate * 125 + random_.Between(600, 48000); // audio and tags

        char fixed[64];
        // Fields 0 to 2 have a fixed width: the code in 10 characters, mm:ss, the size in 8.
        std::snprintf(fixed, sizeof fixed, "%-10s;%02u:%02u;%8u;", code.c_str(), seconds / 60, seconds % 60,
                      bytes);
        out += fixed;
        out += performer;
        out += ';';
        out += std::to_string(bitrate);
        out += ';';
        out += Title();
        out += ';';
        char key[32];
        std::snprintf(key, sizeof key, "ZV%07llu", static_cast<unsigned long long>(++serial_));
        out += key;
        out += eol;
    }

    Random random_;
    Pools pools_;
    std::uint64_t serial_ = 0; // song keys are unique over the whole catalogue
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

// A whole decimal number within [1, max], or false.
bool ParseCount(std::string_view text, std::uint64_t max, std::uint64_t& value) {
    if (text.empty() || text.size() > 19)
        return false;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n < 1 || n > max)
        return false;
    value = n;
    return true;
}

std::vector<FilePlan> DemoPlan() {
    return {
        {"Zabavne.lst", 1200, true},
        {"Kompilacije.lst", 500, true, true},
        {"Narodne.lst", 1400, true},
        {"Novo u ponudi.lst", 700, false}, // one list with LF line ends only
    };
}

// N songs spread as evenly as possible over F files named lista-01.lst and so on; the last
// file has LF line ends, the others CR LF.
std::vector<FilePlan> SizedPlan(std::uint64_t songs, std::uint64_t files) {
    std::vector<FilePlan> plan;
    int width = files >= 1000 ? 4 : files >= 100 ? 3 : 2;
    for (std::uint64_t f = 0; f < files; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "lista-%0*llu.lst", width, static_cast<unsigned long long>(f + 1));
        std::uint64_t share = songs / files + (f < songs % files ? 1 : 0);
        plan.push_back({name, share, f + 1 < files || files == 1});
    }
    return plan;
}

// Reads the arguments into options; on a fault returns the message to show.
std::string ReadArguments(const std::vector<std::string_view>& args, Options& options) {
    bool demo = false;
    bool seedGiven = false;
    bool filesGiven = false;
    std::uint64_t songs = 0;
    std::uint64_t files = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--demo") {
            demo = true;
        } else if (a == "--seed" || a == "--songs" || a == "--files") {
            if (!hasValue)
                return "Opciji " + std::string(a) + " nedostaje vrednost";
            std::string_view v = args[++i];
            seedGiven = seedGiven || a == "--seed";
            filesGiven = filesGiven || a == "--files";
            bool ok = a == "--seed"    ? ParseCount(v, UINT64_MAX / 10, options.seed)
                      : a == "--songs" ? ParseCount(v, kMaxSongs, songs)
                                       : ParseCount(v, kMaxFiles, files);
            if (!ok) {
                if (a == "--seed")
                    return "Neispravno seme : " + std::string(v);
                if (a == "--songs")
                    return "Neispravan broj pesama (1 do " + std::to_string(kMaxSongs) +
                           ") : " + std::string(v);
                return "Neispravan broj lista (1 do " + std::to_string(kMaxFiles) + ") : " + std::string(v);
            }
        } else if (a.starts_with("-")) {
            return "Nepoznata opcija : " + std::string(a);
        } else if (options.folder.empty()) {
            options.folder = std::string(a);
        } else {
            return "Suvisan argument : " + std::string(a);
        }
    }
    if (options.folder.empty())
        return "Nije zadat folder za liste";
    if (demo) {
        if (songs != 0 || filesGiven)
            return "Uz --demo ne idu --songs ni --files";
        options.files = DemoPlan();
        options.demo = true;
        if (!seedGiven)
            options.seed = 2026;
        return {};
    }
    if (songs == 0)
        return "Nije zadat broj pesama (--songs N) ni --demo";
    options.files = SizedPlan(songs, files);
    return {};
}

// Writes a file next to the target and renames it over the target only when all was written,
// so an interrupted run never leaves a half file behind. write puts the content into the file.
template <class Write> std::string WriteWhole(const std::filesystem::path& target, Write&& write) {
    std::filesystem::path temporary = target;
    temporary += ".part";
    std::FILE* f = zv::OpenFile(zv::Utf8Path(temporary), "wb");
    if (f == nullptr)
        return "Ne mogu da napravim fajl " + zv::Utf8Path(temporary) + " : " + std::strerror(errno);
    bool written = write(f);
    int writeError = errno;
    bool closed = std::fclose(f) == 0;
    if (!closed && written)
        writeError = errno;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        return "Ne mogu da upisem fajl " + zv::Utf8Path(target) + " : " + std::strerror(writeError);
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "Ne mogu da upisem fajl " + zv::Utf8Path(target) + " : " + ec.message();
    }
    return {};
}

// The demo vendor's own texts, which the program shows in its caption, about box and
// personal-data dialog; in Windows-1250 like the lists.
std::string DemoVendorFile() {
    return ToWindows1250("; Podaci o prodavcu koje program prikazuje (Windows-1250, kao liste)\r\n"
                         "[Prodavac]\r\n"
                         "Naziv=Muzički servis Melodija\r\n"
                         "Web=www.melodija.example\r\n"
                         "Email=info@melodija.example\r\n"
                         "EmailZaIzbor=izbor@melodija.example\r\n");
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = zv::ProgramArguments(argc, argv);
    std::vector<std::string_view> args(arguments.begin(), arguments.end());
    for (std::string_view a : args) {
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Options options;
    if (std::string fault = ReadArguments(args, options); !fault.empty()) {
        std::fputs(kUsage, stderr);
        return Fail(fault);
    }

    std::error_code ec;
    std::filesystem::path folder = zv::NativePath(options.folder);
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        return Fail("Ne mogu da napravim folder " + options.folder +
                    (ec ? " : " + ec.message() : std::string(" : nije folder")));

    Generator generator(options.seed);
    for (const FilePlan& plan : options.files) {
        std::string fault =
            WriteWhole(folder / plan.name, [&](std::FILE* f) { return generator.WriteList(f, plan); });
        if (!fault.empty())
            return Fail(fault);
    }
    if (options.demo) {
        const std::string vendor = DemoVendorFile();
        std::string fault = WriteWhole(folder / "prodavac.ini", [&vendor](std::FILE* f) {
            return std::fwrite(vendor.data(), 1, vendor.size(), f) == vendor.size();
        });
        if (!fault.empty())
            return Fail(fault);
    }
    return 0;
}
