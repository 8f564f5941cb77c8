// Measures the two orders of the index against the step-by-step exchange procedure:
//   bench_order FOLDER [LITERAL_MAX]
// Make a catalogue first, e.g. zv-make-lists --seed 7 --songs 1000000 --files 20 FOLDER.
// The index of the folder is cut to its first 10,000, 20,000 and 100,000 entries (the catalogue of
// the first files) and used whole. On each, the recency order is taken from the build's order and
// the name order from the recency order, as the two commands run one after the other. The exchange
// procedure runs once per size up to LITERAL_MAX entries (100,000 by default; it needs minutes
// there); the fast orders run several times, the best time counts, and their result is compared
// with the exchange procedure's entry for entry. Last, the fast orders alone on made-up indexes of
// the same size whose keys are laid out as unkindly as possible.

#include "catalogue/CatalogueIndex.h"
#include "catalogue/IndexOrder.h"
#include "catalogue/ListFiles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The first entries of the index.
zv::CatalogueIndex FirstEntries(const zv::CatalogueIndex& index, std::int32_t count) {
    zv::CatalogueIndex part;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        part.Append(index.performer[at], index.recencyCode[at], index.offset[at], index.fileNumber[at],
                    index.startsRun[at]);
    }
    return part;
}

bool SameIndex(const zv::CatalogueIndex& a, const zv::CatalogueIndex& b) {
    return a.performer == b.performer && a.recencyCode == b.recencyCode && a.offset == b.offset &&
           a.fileNumber == b.fileNumber && a.startsRun == b.startsRun;
}

std::size_t DistinctCodes(const zv::CatalogueIndex& index) {
    std::vector<std::string> codes(index.recencyCode.begin(), index.recencyCode.end());
    std::sort(codes.begin(), codes.end());
    return static_cast<std::size_t>(std::unique(codes.begin(), codes.end()) - codes.begin());
}

struct Timing {
    double recency = 0;
    double name = 0;
};

// Recency order, then name order, on a copy of the index; the copy ends in name order.
template <class Recency, class Name>
Timing RunBoth(const zv::CatalogueIndex& input, zv::CatalogueIndex& output, Recency recency, Name name) {
    output = input;
    auto t0 = std::chrono::steady_clock::now();
    recency(output);
    auto t1 = std::chrono::steady_clock::now();
    name(output);
    auto t2 = std::chrono::steady_clock::now();
    return {Seconds(t1 - t0), Seconds(t2 - t1)};
}

Timing BestOfSeven(const zv::CatalogueIndex& input, zv::CatalogueIndex& output) {
    Timing best{1e9, 1e9};
    for (int r = 0; r < 7; ++r) {
        Timing t = RunBoth(
            input, output, [](zv::CatalogueIndex& i) { zv::SortIndexByRecency(i); },
            [](zv::CatalogueIndex& i) { zv::SortIndexByName(i); });
        best.recency = std::min(best.recency, t.recency);
        best.name = std::min(best.name, t.name);
    }
    return best;
}

std::string Numbered(const char* prefix, std::uint32_t number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%08u", prefix, number);
    return text;
}

// Indexes of n entries with awkward layouts of names and codes.
std::vector<std::pair<const char*, zv::CatalogueIndex>> AwkwardIndexes(std::int32_t n) {
    std::mt19937 random(11);
    std::vector<std::pair<const char*, zv::CatalogueIndex>> shapes;
    auto add = [&](const char* what, auto performer, auto code) {
        zv::CatalogueIndex index;
        for (std::int32_t i = 0; i < n; ++i)
            index.Append(performer(i), code(i), static_cast<std::uint64_t>(i), 0,
                         static_cast<std::int32_t>(random() % 2));
        shapes.emplace_back(what, std::move(index));
    };
    const auto root = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(n)));
    add(
        "jedan izvodjac, jedan kod", [](std::int32_t) { return std::string("Razni izvodjaci"); },
        [](std::int32_t) { return std::string("2026-01"); });
    add(
        "sve razlicito, obrnut red",
        [n](std::int32_t i) { return Numbered("Izvodjac ", static_cast<std::uint32_t>(n - i)); },
        [](std::int32_t i) { return Numbered("", static_cast<std::uint32_t>(i)); });
    add(
        "dva kljuca naizmenicno", [](std::int32_t i) { return std::string(i % 2 ? "Ana" : "Bora"); },
        [](std::int32_t i) { return std::string(i % 2 ? "2026-01" : "2025-12"); });
    add(
        "koren iz n kljuceva, nasumice", [&](std::int32_t) { return Numbered("Izvodjac ", random() % root); },
        [&](std::int32_t) { return Numbered("", random() % root); });
    add(
        "mnogo kljuceva, nasumice", [&](std::int32_t) { return Numbered("Izvodjac ", random() % 50000); },
        [&](std::int32_t) { return Numbered("", random() % 5000); });
    return shapes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Upotreba: bench_order FOLDER [NAJVISE_STAVKI_ZA_SPORI_POSTUPAK]\n");
        return 1;
    }
    const long literalMax = argc == 3 ? std::atol(argv[2]) : 100000;
    zv::Discovery found = zv::FindListFiles(argv[1]);
    if (found.files.Count() == 0) {
        std::fprintf(stderr, "Nema *.lst fajlova u folderu %s\n", argv[1]);
        return 1;
    }
    zv::CatalogueIndex whole;
    zv::BuildIndex(found.files, whole);

    std::vector<std::int32_t> sizes;
    for (std::int32_t size : {10000, 20000, 100000}) {
        if (size < whole.Count())
            sizes.push_back(size);
    }
    sizes.push_back(whole.Count());

    std::printf("%9s %8s | %12s %12s | %10s %10s | %s\n", "stavki", "kodova", "spori aktuel.", "spori naziv",
                "brzi akt.", "brzi naziv", "isti");
    for (std::int32_t size : sizes) {
        zv::CatalogueIndex input = FirstEntries(whole, size);
        zv::CatalogueIndex fast;
        Timing best = BestOfSeven(input, fast);
        char slowRecency[32] = "-";
        char slowName[32] = "-";
        const char* same = "-";
        if (size <= literalMax) {
            zv::CatalogueIndex slow;
            Timing t = RunBoth(input, slow, zv::ExchangeSortIndexByRecency, zv::ExchangeSortIndexByName);
            std::snprintf(slowRecency, sizeof slowRecency, "%.2f s", t.recency);
            std::snprintf(slowName, sizeof slowName, "%.2f s", t.name);
            same = SameIndex(slow, fast) ? "da" : "NE";
        }
        std::printf("%9d %8zu | %12s %12s | %7.2f ms %7.2f ms | %s\n", size, DistinctCodes(input),
                    slowRecency, slowName, best.recency * 1e3, best.name * 1e3, same);
        std::fflush(stdout);
    }

    std::printf("\nnepovoljni rasporedi, %d stavki:\n", whole.Count());
    for (const auto& [what, input] : AwkwardIndexes(whole.Count())) {
        zv::CatalogueIndex fast;
        Timing best = BestOfSeven(input, fast);
        std::printf("%-32s | brzi akt. %7.2f ms | brzi naziv %7.2f ms\n", what, best.recency * 1e3,
                    best.name * 1e3);
    }
    return 0;
}
