// zvukomat-cli: the program's core for the vendor and for scripts. Output is the core's bytes
// unchanged, one record a line, fields separated by TAB, lines ended by LF.

#include "base/Platform.h"
#include "base/RunTime.h"
#include "base/TextEncoding.h"
#include "base/UserTexts.h"
#include "catalogue/SongRecord.h"
#include "cli/CliWindow.h"
#include "cli/Output.h"
#include "document/CPesnarikDoc.h"
#include "selection/StatusTexts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using zv::Output;

constexpr const char* kUsage =
    "Upotreba: zvukomat-cli [--lists DIR] KOMANDA ...\n"
    "\n"
    "  --lists DIR       folder sa listama (*.lst); bez njega tekuci folder\n"
    "\n"
    "Komande:\n"
    "  files             liste po redu: broj TAB naziv TAB putanja\n"
    "  index [--file N] [--order RED]\n"
    "                    stavke indeksa (ili stavke koje panel izvodjaca prikazuje za listu N):\n"
    "                    stavka TAB lista TAB pocetak TAB pozicija TAB aktuelnost TAB izvodjac\n"
    "  songs STAVKA [--order RED]\n"
    "                    pesme stavke indeksa kao u panelu pesama:\n"
    "                    naziv TAB velicina TAB trajanje TAB aktuelnost TAB kljuc,\n"
    "                    pa red sa tekstovima panela 1 i 2 statusne linije\n"
    "  find-performers UPIT [--order RED] [--exact]\n"
    "                    izvodjaci ciji naziv sadrzi upit: izvodjac TAB pozicija TAB aktuelnost\n"
    "                    TAB lista, pa poruka sa brojem nadjenih\n"
    "  find-songs UPIT [--exact]\n"
    "                    pesme ciji naziv sadrzi upit, kao u panelu pesama: naziv -izvodjac TAB\n"
    "                    velicina TAB trajanje TAB aktuelnost TAB kljuc, pa poruka sa brojem\n"
    "                    nadjenih i red sa tekstovima panela 1 i 2\n"
    "                    Oba trazenja ne razlikuju velika i mala slova ni kvacice: s, z, c i dj\n"
    "                    nalaze i ista slova sa kvacicom i d sa crtom (Windows-1250 i UTF-8)\n"
    "  order FILE        ucitava izbor kao program i ispisuje ga:\n"
    "                    P TAB i TAB licni podatak i (i od 0 do 5), K TAB vrsta izbora,\n"
    "                    E TAB izvodjac TAB pesma TAB aktuelnost TAB kljuc TAB velicina TAB sekunde\n"
    "                    TAB found ili missing, pa S TAB panel 3 TAB panel 4 TAB panel 5;\n"
    "                    izlaz 0, 3 kad neke pesme nisu u listama, 1 kad se fajl ne moze otvoriti\n"
    "  compare A B       ucitava izbor A, uporedjuje ga sa fajlom B: H TAB red za svaki\n"
    "                    oznaceni red, pa poruka sa brojem; izlaz 1 kad se A ili B ne moze otvoriti\n"
    "  resave A OUT      ucitava izbor A i snima ga u OUT kao program (licni podaci iz A);\n"
    "                    izlaz 0, 3 kad neke pesme nisu u listama, 1 kad A ili OUT nije uspelo\n"
    "  --help            ovaj opis\n"
    "\n"
    "  --exact           pretraga bajt po bajt, gde se izjednacavaju samo slova A-Z i a-z\n"
    "  --order RED       redom primenjuje sortiranja, razdvojena zarezom: name (po nazivu\n"
    "                    izvodjaca) i recency (po aktuelnosti), kao istoimene komande programa\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

// A text of the program's table followed by what the user gave.
std::string With(const std::string& text, std::string_view given) {
    std::string message = text;
    message += given;
    return message;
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
        out << static_cast<std::int64_t>(f) << '\t' << lists[f].displayName << '\t' << lists[f].path << '\n';
    return 0;
}

// Writes entry e of the index as a line: entry TAB file TAB run opener TAB offset TAB code TAB
// performer. The index of a big catalogue is hundreds of thousands of such lines: each is written
// with one check of room in the output's buffer, its one-digit numbers (the run opener, the first
// ten lists) without a conversion and its offset as 32 bits where it fits, which std::to_chars
// turns into digits faster: printing the index takes a quarter less time.
void PutEntry(Output& out, const zv::CatalogueIndex& index, std::int32_t e) {
    const std::string_view code = index.recencyCode[e];
    const std::string_view name = index.performer[e];
    const auto number = [](char* at, auto n) {
        if (n >= 0 && n < 10) {
            *at = static_cast<char>('0' + n);
            return at + 1;
        }
        return std::to_chars(at, at + Output::kDigits, n).ptr;
    };
    const std::uint64_t offset = index.offset[e];
    const auto text = [](char* at, std::string_view t) {
        std::memcpy(at, t.data(), t.size());
        return at + t.size();
    };
    const bool written = out.PutUpTo(4 * Output::kDigits + code.size() + name.size() + 6, [&](char* at) {
        at = number(at, e);
        *at++ = '\t';
        at = number(at, index.fileNumber[e]);
        *at++ = '\t';
        at = number(at, index.startsRun[e]);
        *at++ = '\t';
        at = offset <= UINT32_MAX ? number(at, static_cast<std::uint32_t>(offset)) : number(at, offset);
        *at++ = '\t';
        at = text(at, code);
        *at++ = '\t';
        at = text(at, name);
        *at++ = '\n';
        return at;
    });
    if (!written) // a name longer than the whole buffer
        out << e << '\t' << index.fileNumber[e] << '\t' << index.startsRun[e] << '\t' << index.offset[e]
            << '\t' << code << '\t' << name << '\n';
}

// The arguments of a catalogue command: its words, and the options wherever they stand.
struct CatalogueArgs {
    std::vector<std::string_view> words;
    std::vector<std::string_view> orders; // "name" and "recency", in the order to apply them
    bool oneFile = false;
    std::int32_t file = 0;
    bool exact = false;
};

// Reads the arguments; an option the command does not take, or a bad value, is an error.
bool ParseCatalogueArgs(const std::vector<std::string_view>& args, bool takesFile, CatalogueArgs& parsed,
                        std::string& error, bool takesExact = false) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (takesExact && args[i] == "--exact") {
            parsed.exact = true;
        } else if (takesFile && args[i] == "--file" && hasValue) {
            if (!ParseNumber(args[++i], parsed.file)) {
                error = With(zv::text::kBadListNumber, args[i]);
                return false;
            }
            parsed.oneFile = true;
        } else if (args[i] == "--order" && hasValue) {
            std::string_view list = args[++i];
            for (std::size_t start = 0; start <= list.size();) {
                std::size_t comma = std::min(list.find(',', start), list.size());
                std::string_view order = list.substr(start, comma - start);
                if (order != "name" && order != "recency") {
                    error = With(zv::text::kUnknownOrder, order);
                    return false;
                }
                parsed.orders.push_back(order);
                start = comma + 1;
            }
        } else if (args[i].starts_with("--")) {
            error = With(zv::text::kUnknownArgument, args[i]);
            return false;
        } else {
            parsed.words.push_back(args[i]);
        }
    }
    return true;
}

// The start-up load, then each ordering as its command would run it; false without list files.
bool LoadCatalogue(zv::CPesnarikDoc& doc, const CatalogueArgs& parsed) {
    doc.LoadCatalogue();
    if (doc.Lists().Count() == 0)
        return false;
    for (std::string_view order : parsed.orders) {
        if (order == "name")
            doc.SortByName();
        else
            doc.SortByRecency();
    }
    return true;
}

int Index(zv::CPesnarikDoc& doc, const std::vector<std::string_view>& args) {
    CatalogueArgs parsed;
    std::string error;
    if (!ParseCatalogueArgs(args, true, parsed, error))
        return Fail(error);
    if (!parsed.words.empty())
        return Fail(With(zv::text::kUnknownArgument, parsed.words[0]));
    if (!LoadCatalogue(doc, parsed))
        return 1;
    if (parsed.oneFile && static_cast<std::size_t>(parsed.file) >= doc.Lists().Count())
        return Fail(With(zv::text::kNoSuchList, std::to_string(parsed.file)));
    Output out;
    const zv::CatalogueIndex& index = doc.Index();
    if (parsed.oneFile) {
        for (std::int32_t e : doc.EntriesOfListFile(parsed.file))
            PutEntry(out, index, e);
    } else {
        for (std::int32_t e = 0; e < index.Count(); ++e)
            PutEntry(out, index, e);
    }
    return 0;
}

void PrintSongRows(Output& out, const zv::CPesnarikDoc& doc) {
    zv::SongRow song;
    for (std::int32_t r = 0; r < doc.Songs().Count(); ++r) {
        doc.SongRowAt(r, song);
        out << song.shownTitle << '\t' << song.sizeText << '\t' << song.duration << '\t' << song.recencyCode
            << '\t' << song.songKey << '\n';
    }
}

// The song pane's status texts, as panes 1 and 2 show them.
void PrintSongStatus(Output& out, const zv::CliWindow& window) {
    out << window.PaneText(zv::kPaneSongCount) << '\t' << window.PaneText(zv::kPaneSongSize) << '\n';
}

int Songs(zv::CPesnarikDoc& doc, zv::CliWindow& window, const std::vector<std::string_view>& args) {
    CatalogueArgs parsed;
    std::string error;
    if (!ParseCatalogueArgs(args, false, parsed, error))
        return Fail(error);
    std::int32_t entry = 0;
    if (parsed.words.size() != 1)
        return Fail(zv::text::kSongsNeedsEntry);
    if (!ParseNumber(parsed.words[0], entry))
        return Fail(With(zv::text::kBadEntryNumber, parsed.words[0]));
    if (!LoadCatalogue(doc, parsed))
        return 1;
    if (entry >= doc.Index().Count())
        return Fail(With(zv::text::kNoSuchEntry, std::to_string(entry)) + zv::text::kNoSuchEntryEnd);
    doc.ShowEntrySongs(entry);
    Output out;
    PrintSongRows(out, doc);
    PrintSongStatus(out, window);
    return 0;
}

// A query given on the command line. Its bytes are taken as UTF-8 when they are valid UTF-8 with
// some non-ASCII text, as a list file's are, else as Windows-1250: a terminal's UTF-8 query folds
// as a Windows-1250 list's letters do.
zv::SearchQuery GivenQuery(std::string_view text, bool exact) {
    const zv::TextEncoding encoding =
        zv::IsUtf8Text(text) ? zv::TextEncoding::Utf8 : zv::TextEncoding::Windows1250;
    return zv::SearchQuery{std::string(text), encoding, exact};
}

int FindPerformers(zv::CPesnarikDoc& doc, zv::CliWindow& window, const std::vector<std::string_view>& args) {
    CatalogueArgs parsed;
    std::string error;
    if (!ParseCatalogueArgs(args, false, parsed, error, true))
        return Fail(error);
    if (parsed.words.size() != 1)
        return Fail(zv::text::kFindPerformersNeedsQuery);
    if (!LoadCatalogue(doc, parsed))
        return 1;
    window.HoldMessages();
    doc.SearchPerformers(GivenQuery(parsed.words[0], parsed.exact));
    window.ReleaseMessagesButLast();
    Output out;
    const zv::PerformerResults& found = doc.FoundPerformers();
    for (const zv::PerformerHit& hit : found.rows)
        out << hit.name << '\t' << hit.offset << '\t' << hit.recencyCode << '\t' << hit.fileNumber << '\n';
    out << window.LastMessage() << '\n';
    return 0;
}

int FindSongs(zv::CPesnarikDoc& doc, zv::CliWindow& window, const std::vector<std::string_view>& args) {
    std::vector<std::string_view> words;
    bool exact = false;
    for (std::string_view a : args) {
        if (a == "--exact")
            exact = true;
        else
            words.push_back(a);
    }
    if (words.size() != 1 || words[0].starts_with("--"))
        return Fail(zv::text::kFindSongsNeedsQuery);
    // The song search reads the list files itself; the index is not needed.
    if (!doc.DiscoverListFiles())
        return 1;
    window.HoldMessages();
    doc.SearchSongs(GivenQuery(words[0], exact));
    window.ReleaseMessagesButLast();
    Output out;
    PrintSongRows(out, doc);
    out << window.LastMessage() << '\n';
    PrintSongStatus(out, window);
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
        return Fail(zv::text::kOrderNeedsFile);
    zv::SelectionLoad load = LoadSelection(doc, args[0]);
    if (!load.opened)
        return 1;
    Output out;
    const zv::PersonalData& personal = doc.OrderPersonalData();
    for (std::size_t i = 0; i < personal.size(); ++i)
        out << "P\t" << static_cast<std::int64_t>(i) << '\t' << personal[i] << '\n';
    out << "K\t" << static_cast<std::int64_t>(doc.SelectionKind()) << '\n';
    const zv::Selection& entries = doc.SelectionEntries();
    for (std::int32_t i = 0; i < entries.Count(); ++i) {
        bool found =
            static_cast<std::size_t>(i) < load.found.size() && load.found[static_cast<std::size_t>(i)];
        out << "E\t" << entries.Performer(i) << '\t' << entries.Title(i) << '\t' << entries.RecencyCode(i)
            << '\t' << entries.SongKey(i) << '\t' << zv::SizeText(entries.SizeMb(i)) << '\t'
            << static_cast<std::int64_t>(entries.DurationSeconds(i)) << '\t' << (found ? "found" : "missing")
            << '\n';
    }
    out << "S\t" << window.PaneText(zv::kPaneSelectionCount) << '\t'
        << window.PaneText(zv::kPaneSelectionSize) << '\t' << window.PaneText(zv::kPaneSelectionDuration)
        << '\n';
    return LoadStatus(load);
}

int Compare(zv::CPesnarikDoc& doc, zv::CliWindow& window, const std::vector<std::string_view>& args) {
    if (args.size() != 2)
        return Fail(zv::text::kCompareNeedsFiles);
    if (!LoadSelection(doc, args[0]).opened)
        return 1;
    window.HoldMessages();
    std::int64_t pairs = doc.CompareWithSelectionFile(std::string(args[1]));
    window.ReleaseMessagesButLast();
    if (pairs < 0)
        return Fail(window.LastMessage());
    Output out;
    for (int row : window.Highlighted())
        out << "H\t" << static_cast<std::int64_t>(row) << '\n';
    out << window.LastMessage() << '\n';
    return 0;
}

int Resave(zv::CPesnarikDoc& doc, const std::vector<std::string_view>& args) {
    if (args.size() != 2)
        return Fail(zv::text::kResaveNeedsFiles);
    zv::SelectionLoad load = LoadSelection(doc, args[0]);
    if (!load.opened)
        return 1;
    if (!doc.StoreSelectionFile(std::string(args[1])))
        return 1;
    return LoadStatus(load);
}

// A command's exit status, or 1 with a message when its output could not be written whole.
int OutputStatus(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        return Fail(zv::text::kOutputNotWritten);
    return status;
}

// The catalogue commands only read: once their output is written there is nothing left to do,
// and taking the index apart string by string would cost more than the system's freeing of the
// whole process at once. The status is the command's.
[[noreturn]] void EndCatalogueCommand(int status) {
    status = OutputStatus(status);
    std::fflush(stderr);
    std::_Exit(status);
}

// Runs the command the arguments name and returns its exit status.
int RunCommand(const std::vector<std::string_view>& args) {
    std::string folder = ".";
    std::size_t i = 0;
    while (i < args.size() && args[i].starts_with("--")) {
        if (args[i] == "--help") {
            std::fputs(kUsage, stdout);
            return OutputStatus(0);
        }
        if (args[i] == "--lists" && i + 1 < args.size()) {
            folder = std::string(args[i + 1]);
            i += 2;
            continue;
        }
        std::fputs(kUsage, stderr);
        return Fail(With(zv::text::kUnknownOption, args[i]));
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
            return OutputStatus(0);
        }
    }

    zv::CliWindow window;
    // The tool keeps no personal data: a selection's personal data is what its file holds.
    zv::CPesnarikDoc doc(folder, std::string());
    doc.SetThreads(std::max(1u, std::thread::hardware_concurrency()));
    doc.AttachWindow({.selection = &window, .frame = &window, .dialogs = &window});

    if (command == "files")
        EndCatalogueCommand(rest.empty() ? Files(doc) : Fail(zv::text::kFilesTakesNoArguments));
    if (command == "index")
        EndCatalogueCommand(Index(doc, rest));
    if (command == "songs")
        EndCatalogueCommand(Songs(doc, window, rest));
    if (command == "find-performers")
        EndCatalogueCommand(FindPerformers(doc, window, rest));
    if (command == "find-songs")
        EndCatalogueCommand(FindSongs(doc, window, rest));
    if (command == "order")
        return OutputStatus(Order(doc, window, rest));
    if (command == "compare")
        return OutputStatus(Compare(doc, window, rest));
    if (command == "resave")
        return OutputStatus(Resave(doc, rest));
    std::fputs(kUsage, stderr);
    return Fail(With(zv::text::kUnknownCommand, command));
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Output is bytes, CR LF included; arguments are UTF-8 text (on Windows taken from the
        // system's wide command line).
        zv::UseBinaryStandardStreams();
        const std::vector<std::string> arguments = zv::ProgramArguments(argc, argv);
        return RunCommand(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    } catch (const std::bad_alloc&) {
        // Whatever the command had written stays as it is; a save never replaces its file half-way.
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", zv::text::kOutOfMemory.c_str());
        return 1;
    }
}
