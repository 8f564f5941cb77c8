// The list-file generator zv-make-lists: the line format it writes, that it repeats itself for a
// seed, its messages on bad arguments, and that the index of what it writes is what the plain
// reading of the lines gives.

#include "base/RunTime.h"
#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"
#include "catalogue/VendorFile.h"
#include "tests/core/CliRunner.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/PosixOnly.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace zv {
namespace {

using test::SongLine;
using test::TempFolder;

// Both fields are filled from one finished run. The start value -1 is neither of the statuses 0
// and 1 the tests compare with, so a result that was never filled fails the checks.
struct RunResult {
    int status = -1;
    std::string err;
};

// The generator runs as a program of its own, as a user would start it. Only the exit status and
// the error text are kept, so the tests judge a good run by the files it leaves in the folder.
RunResult MakeLists(const std::vector<std::string>& args) {
    test::CliResult r = test::RunProgram(ZV_MAKE_LISTS_PATH, args, test::kNullDevice, std::string());
    return {r.status, r.err};
}

// The lines of a file as they stand, each with its CR if it has one, and the offset of each.
struct FileLines {
    // These are views into the bytes given to SplitLines, so that string must outlive this object.
    // The callers keep both in the same scope, the string declared first.
    std::vector<std::string_view> lines;
    // Counted in bytes from the start of the file, CR and LF included, so that they can be
    // compared with the offsets in the index.
    std::vector<std::uint64_t> offsets;
    bool endsWithLineEnd = false;
};

// Splits at LF only and leaves a CR on its line. "a\r\nb" gives the lines "a\r" and "b" with the
// offsets 0 and 3, and endsWithLineEnd is false. A closing LF adds no empty line after it, and
// empty input gives no lines.
FileLines SplitLines(std::string_view bytes) {
    FileLines f;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        f.lines.push_back(bytes.substr(start, end - start));
        f.offsets.push_back(start);
        // After a last line without LF this is one past the size, which ends the loop just as
        // well.
        start = end + 1;
    }
    f.endsWithLineEnd = !bytes.empty() && bytes.back() == '\n';
    return f;
}

// Takes off one CR at most. The view still starts at the same byte, so the offset of the line
// stays right.
std::string_view WithoutCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// Splits at each ';' and keeps empty fields: "a;;b" gives "a", "" and "b". There is one field more
// than there are separators, so an empty line gives one empty field.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t p; (p = line.find(';', start)) != std::string_view::npos; start = p + 1)
        fields.push_back(line.substr(start, p - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Empty text is refused, otherwise a field of blanks would pass as a number once trimmed.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

TEST(Generator, WritesSongLinesWithFixedWidthFieldsAndWindows1250Names) {
    TempFolder dir;
    // 3001 does not divide by 3, so a generator that lost the remainder when sharing the songs
    // among the files would fail the count at the end.
    RunResult r = MakeLists({"--seed", "7", "--songs", "3001", "--files", "3", dir.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    ListFiles files = FindListFiles(dir.Path()).files;
    ASSERT_EQ(files.DisplayNames(), (std::vector<std::string>{"lista-01", "lista-02", "lista-03"}));

    const std::string cp1250Letters = "\xE8\xE6\x9A\x9E\xF0\xC8\xC6\x8A\x8E\xD0"; // čćšžđČĆŠŽĐ
    std::set<char> lettersSeen;
    // Declared outside the loop over the files: a song key may occur once in all the lists
    // together, not once in each.
    std::set<std::string> keys;
    std::size_t songs = 0;
    for (std::size_t f = 0; f < files.Count(); ++f) {
        SCOPED_TRACE(files[f].path);
        std::string bytes = TempFolder::Read(files[f].path);
        FileLines file = SplitLines(bytes);
        ASSERT_GT(file.lines.size(), 2u);
        EXPECT_TRUE(file.endsWithLineEnd);
        const bool crlf = f + 1 < files.Count(); // the last list has LF line ends only
        std::size_t third = std::string_view::npos;
        for (std::size_t i = 0; i < file.lines.size(); ++i) {
            std::string_view raw = file.lines[i];
            // Stands before the header is skipped, so the two header lines must have the same line
            // end as the songs.
            ASSERT_EQ(!raw.empty() && raw.back() == '\r', crlf) << "line " << i + 1;
            if (i < 2)
                continue; // header
            std::string_view line = WithoutCr(raw);
            std::vector<std::string_view> fields = Fields(line);
            // Has to stop the test on failure, since the fields up to index 6 are read below.
            ASSERT_EQ(fields.size(), 7u) << line;
            ++songs;

            // The code fills the first 10 characters, padded with blanks: year and month.
            std::string_view code = Trim(line.substr(0, 10));
            EXPECT_EQ(fields[0].size(), 10u) << line;
            ASSERT_EQ(code.size(), 7u) << line;
            // With the length fixed at 7, comparing as text orders the codes by year and month.
            // The bounds alone would let "2024-99" through, hence the check of the month by
            // itself.
            EXPECT_TRUE(code >= "2024-01" && code <= "2026-12" && code[4] == '-' &&
                        AllDigits(code.substr(0, 4)) && AllDigits(code.substr(5)) && code.substr(5) >= "01" &&
                        code.substr(5) <= "12")
                << line;

            // The byte position of the third ';' is the width of three fields and the two
            // separators between them. It must be the same throughout a file, because PlainIndex
            // takes it from one line and looks for the performer there in all later ones.
            std::size_t at = fields[0].size() + 1 + fields[1].size() + 1 + fields[2].size();
            if (third == std::string_view::npos)
                third = at;
            EXPECT_EQ(at, third) << "the third ';' moved: " << line;

            std::string_view duration = fields[1];
            ASSERT_EQ(duration.size(), 5u) << line;
            ASSERT_TRUE(AllDigits(duration.substr(0, 2)) && duration[2] == ':' &&
                        AllDigits(duration.substr(3)));
            // "03:45" gives 3 * 60 + 45 = 225 seconds.
            int seconds = AtoI(duration.substr(0, 2)) * 60 + AtoI(duration.substr(3));
            EXPECT_LT(AtoI(duration.substr(3)), 60);
            ASSERT_TRUE(AllDigits(Trim(fields[2]))) << line;
            // The third field is the size in bytes. 3600000 bytes in 225 seconds are 16000 a
            // second, so 0.96 million a minute, just inside the range.
            double mbPerMinute = AtoF(fields[2]) / seconds * 60 / 1e6;
            EXPECT_TRUE(mbPerMinute > 0.9 && mbPerMinute < 1.5) << line; // like an MP3 file

            EXPECT_FALSE(Trim(fields[3]).empty()) << line;
            EXPECT_FALSE(Trim(fields[5]).empty()) << line;
            EXPECT_TRUE(keys.insert(std::string(fields[6])).second) << "song key twice: " << line;
            for (char c : line) {
                // A plain char may be signed, and then 0xE8 would be negative and never reach 0x80
                // without the cast.
                if (static_cast<unsigned char>(c) >= 0x80) {
                    ASSERT_NE(cp1250Letters.find(c), std::string::npos)
                        << "not a Windows-1250 letter: " << line;
                    lettersSeen.insert(c);
                }
            }
        }
    }
    EXPECT_EQ(songs, 3001u);
    EXPECT_GE(lettersSeen.size(), 8u) << "names with few of the letters č ć š ž đ";
}

// The second run gets the options of the first in another order, so their order must not matter.
// The third differs in the seed alone and shows that the seed has an effect. The check for empty
// bytes keeps two empty files from passing as equal.
TEST(Generator, TheSameSeedWritesTheSameBytes) {
    TempFolder a, b, c;
    ASSERT_EQ(MakeLists({"--seed", "42", "--songs", "500", "--files", "2", a.Path()}).status, 0);
    ASSERT_EQ(MakeLists({"--songs", "500", "--files", "2", "--seed", "42", b.Path()}).status, 0);
    ASSERT_EQ(MakeLists({"--seed", "43", "--songs", "500", "--files", "2", c.Path()}).status, 0);
    for (const char* name : {"lista-01.lst", "lista-02.lst"}) {
        std::string bytes = TempFolder::Read(a.File(name));
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, TempFolder::Read(b.File(name))) << name;
        EXPECT_NE(bytes, TempFolder::Read(c.File(name))) << name;
    }
}

// All cases share one folder, and none may create "out" or "other" in it. The message is searched
// for within the error text, so a case may give just its beginning.
TEST(Generator, RefusesBadArgumentsAndWritesNothing) {
    TempFolder dir;
    // Stands where the last two cases want a folder, once as the target itself and once as its
    // parent, and must still hold its byte at the end.
    std::string plainFile = dir.Write("not-a-folder", "x");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "Nije zadat folder za liste"},
        {{"--songs", "10"}, "Nije zadat folder za liste"},
        {{dir.File("out")}, "Nije zadat broj pesama"},
        {{"--songs", "0", dir.File("out")}, "Neispravan broj pesama (1 do 100000000) : 0"},
        {{"--songs", "12a", dir.File("out")}, "Neispravan broj pesama (1 do 100000000) : 12a"},
        {{"--songs", "100000001", dir.File("out")}, "Neispravan broj pesama"},
        {{"--songs", "-5", dir.File("out")}, "Neispravan broj pesama"},
        {{"--songs", "10", "--files", "0", dir.File("out")}, "Neispravan broj lista (1 do 9999) : 0"},
        {{"--songs", "10", "--seed", "x", dir.File("out")}, "Neispravno seme : x"},
        {{"--songs", "10", dir.File("out"), "--seed"}, "Opciji --seed nedostaje vrednost"},
        {{"--songs", "10", "--size", "3", dir.File("out")}, "Nepoznata opcija : --size"},
        {{"--songs", "10", dir.File("out"), dir.File("other")}, "Suvisan argument : "},
        {{"--demo", "--files", "2", dir.File("out")}, "Uz --demo ne idu --songs ni --files"},
        {{"--songs", "10", plainFile}, "Ne mogu da napravim folder"},
        {{"--songs", "10", plainFile + "/sub"}, "Ne mogu da napravim folder"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        RunResult r = MakeLists(c.args);
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("out"))) << shown;
        EXPECT_FALSE(std::filesystem::exists(dir.File("other"))) << shown;
    }
    EXPECT_EQ(TempFolder::Read(plainFile), "x");
}

#ifdef _WIN32
TEST(Generator, AFailedWriteLeavesTheOldListAndNoPart) {
    ZV_SKIP_ON_WINDOWS("the write is cut short by a POSIX file size limit");
}
#else
TEST(Generator, AFailedWriteLeavesTheOldListAndNoPart) {
    TempFolder dir;
    dir.Write("lista-01.lst", "old");
    RunResult r;
    {
        // The limit is set in this process and passes to the generator it starts, as does the
        // ignored signal, so the write there returns an error instead of killing the program. The
        // inner block lifts the limit again before the files are checked.
        test::FileSizeLimit limit(64 * 1024); // the first list needs well over a megabyte
        r = MakeLists({"--songs", "40000", "--files", "2", dir.Path()});
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Ne mogu da upisem fajl " + dir.File("lista-01.lst")), std::string::npos) << r.err;
    // The old list still being whole shows that the new one is not written straight over it.
    EXPECT_EQ(TempFolder::Read(dir.File("lista-01.lst")), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.File("lista-01.lst.part")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("lista-02.lst")));
}
#endif

// performer, code, offset, file number, startsRun
using Entry = std::tuple<std::string, std::string, std::uint64_t, std::int32_t, std::int32_t>;

// The index as the plain reading of the lines gives it: a new entry where the performer differs
// from that of the entry made last (letter case aside) or where a run meets a code it has not had.
std::vector<Entry> PlainIndex(const ListFiles& files) {
    std::vector<Entry> entries;
    for (std::size_t f = 0; f < files.Count(); ++f) {
        std::string bytes = TempFolder::Read(files[f].path);
        FileLines file = SplitLines(bytes);
        // Found anew for each file, as the width of the fields may differ between files.
        std::size_t third = std::string_view::npos;
        std::vector<std::string_view> runCodes;
        bool inRun = false;
        // Starts behind the two header lines.
        for (std::size_t i = 2; i < file.lines.size(); ++i) {
            std::string_view line = WithoutCr(file.lines[i]);
            // A blank line makes no entry and does not end the run either.
            if (Trim(line).empty())
                continue;
            // The first line with three separators sets the column for the rest of the file. A
            // line with fewer, such as "k1;x", leaves it unset and the next line is tried.
            if (third == std::string_view::npos) {
                std::size_t p = line.find(';');
                p = p == std::string_view::npos ? p : line.find(';', p + 1);
                third = p == std::string_view::npos ? p : line.find(';', p + 1);
            }
            std::string_view key;
            // A line that ends before the column, or has no further ';' after it, gets an empty
            // performer. It is still indexed, under that empty name.
            if (third != std::string_view::npos && third < line.size()) {
                std::size_t next = line.find(';', third + 1);
                if (next != std::string_view::npos)
                    key = Trim(line.substr(third + 1, next - third - 1));
            }
            // The first ten bytes are taken whatever they hold, so the short line "k1;x" has the
            // code "k1;x", separator included.
            std::string_view code = Trim(line.substr(0, 10));
            Entry e{std::string(key), std::string(code), file.offsets[i], static_cast<std::int32_t>(f), 1};
            // The lines Ana k1, ANA K1, Ana k2, Bora k1 give three entries: Ana k1 opens a run,
            // ANA K1 adds nothing, Ana k2 is a further entry of that run, and Bora k1 opens the
            // next. inRun is false at the start of each file, so a run never crosses from one file
            // into the next, and entries.back() is not read while there are no entries.
            if (!inRun || !EqualNoCase(key, std::get<0>(entries.back()))) {
                runCodes.assign(1, code);
                entries.push_back(e);
                inRun = true;
                continue;
            }
            bool seen = false;
            for (std::string_view c : runCodes)
                seen = seen || EqualNoCase(c, code);
            if (!seen) {
                runCodes.push_back(code);
                // The entry was made as one that opens a run; this one only adds a code to the
                // run.
                std::get<4>(e) = 0;
                entries.push_back(e);
            }
        }
    }
    return entries;
}

TEST(Generator, IndexOfAGeneratedCatalogueIsWhatThePlainReadingGives) {
    TempFolder dir;
    const int songs = 20000;
    RunResult r = MakeLists({"--seed", "3", "--songs", std::to_string(songs), "--files", "4", dir.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    ListFiles files = FindListFiles(dir.Path()).files;
    CatalogueIndex index;
    BuildIndex(files, index);

    std::vector<Entry> built;
    for (std::int32_t i = 0; i < index.Count(); ++i)
        built.push_back({std::string(index.performer[i]), std::string(index.recencyCode[i]), index.offset[i],
                         index.fileNumber[i], index.startsRun[i]});
    std::vector<Entry> plain = PlainIndex(files);
    // Stops the test on a difference, since the loop below uses the same index for both lists.
    ASSERT_EQ(built.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(built[i], plain[i]) << "entry " << i;

    // The shape the benchmark relies on: about 185 entries per 1000 songs, runs with several
    // codes, few codes overall, and runs that write their performer in a second form.
    EXPECT_GT(index.Count(), songs * 15 / 100);
    // For 20000 songs the bounds are 3000 and 4400 entries; 185 per 1000 would be 3700.
    EXPECT_LT(index.Count(), songs * 22 / 100);
    std::set<std::string> codes(index.recencyCode.begin(), index.recencyCode.end());
    // Three years of twelve months, 2024-01 to 2026-12, allow 36 codes.
    EXPECT_LE(codes.size(), 36u);
    std::size_t furtherGroups = 0;
    std::size_t otherForms = 0;
    std::string opener;
    for (const auto& [performer, code, offset, file, startsRun] : built) {
        if (startsRun == 1) {
            opener = performer;
            continue;
        }
        ++furtherGroups;
        // Compared exactly, letter case included. Entries of one run have the same performer apart
        // from letter case, so a difference here is a second spelling.
        otherForms += performer != opener ? 1 : 0;
    }
    EXPECT_GT(furtherGroups, built.size() / 3);
    EXPECT_GT(otherForms, 0u);
}

// Random list files in shapes the generator never writes: runs of many codes (also more than fit
// the build's small per-run sets), codes spelt with other letter case and other blanks (so many
// different line prefixes stand for one code), performers spelt otherwise within a run, blank and
// very short lines, lines without a performer, and LF or CR LF line ends.
TEST(Generator, IndexOfRandomListsIsWhatThePlainReadingGives) {
    // The seed is fixed and the standard lays down the numbers of this engine, so a failing round
    // comes back on the next run. pick takes a plain remainder, because the standard distributions
    // may differ between libraries. It gives 0 to n - 1, and n must not be 0.
    std::mt19937 random(20261213);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Three of these are one performer to the index and two are another, so a change of performer
    // below often stays within the run.
    const std::vector<std::string> performers = {"Ana", "ANA", "ana ", "Bora", "  Bora", "Ceca", "Dado"};
    for (int round = 0; round < 40; ++round) {
        TempFolder dir;
        const int fileCount = 1 + round % 5;
        // Every fourth round draws from 200 codes, the others from 2 to 13. Together with 1 to 5
        // files, each pairing comes up twice in the 40 rounds.
        const std::size_t codeCount = round % 4 == 0 ? 200 : 2 + pick(12);
        std::vector<std::string> codes;
        for (std::size_t c = 0; c < codeCount; ++c)
            codes.push_back(test::Numbered("k", c));
        for (int f = 0; f < fileCount; ++f) {
            const std::string end = pick(2) == 0 ? "\n" : "\r\n";
            std::string text = "Lista" + end + "Zaglavlje" + end;
            std::size_t performer = 0;
            for (int l = 0; l < 400; ++l) {
                // One draw decides the shape of the line: 0 to 2 is blank, 3 and 4 very short, 5
                // to 14 picks a performer anew, and the rest go on with the last one, which is
                // what makes long runs.
                const std::size_t kind = pick(100);
                if (kind < 3) {
                    text += (pick(2) == 0 ? "" : " \t") + end;
                    continue;
                }
                if (kind < 5) {
                    text += "k1;x" + end; // too short for a code of ten bytes
                    continue;
                }
                if (kind < 15)
                    performer = pick(performers.size());
                std::string code = codes[pick(codes.size())];
                if (pick(4) == 0)
                    code[0] = 'K';
                // Moves the code within its field, so the raw bytes differ while the trimmed code
                // is the same.
                if (pick(4) == 0)
                    code = " " + code;
                text += SongLine(code, "3:00", "1000", performers[performer], "t", std::to_string(l));
                // Only 5 and 6 get here, since smaller draws have left the loop body already.
                if (kind < 7)
                    text += ";;;"; // more separators after the song key
                text += end;
            }
            dir.Write(test::Numbered("l", f) + ".lst", text);
        }
        ListFiles files = FindListFiles(dir.Path()).files;
        // Read once per round, so that every number of threads is held against the same expected
        // entries.
        std::vector<Entry> plain = PlainIndex(files);
        // One thread, or several, each appending the files it indexed in file order.
        for (std::size_t threads = 1; threads <= 3; ++threads) {
            CatalogueIndex index;
            // With 1 to 5 files and up to 3 threads, there are rounds with fewer threads than
            // files, as many, and more.
            BuildIndex(files, index, threads);
            std::vector<Entry> built;
            for (std::int32_t i = 0; i < index.Count(); ++i)
                built.push_back({std::string(index.performer[i]), std::string(index.recencyCode[i]),
                                 index.offset[i], index.fileNumber[i], index.startsRun[i]});
            ASSERT_EQ(built.size(), plain.size()) << "round " << round << ", threads " << threads;
            for (std::size_t i = 0; i < plain.size(); ++i)
                ASSERT_EQ(built[i], plain[i])
                    << "round " << round << ", threads " << threads << ", entry " << i;
        }
    }
}

TEST(Generator, DemoCatalogueHasFourListsOfAFewThousandSongs) {
    TempFolder dir;
    RunResult r = MakeLists({"--demo", dir.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    ListFiles files = FindListFiles(dir.Path()).files;
    ASSERT_EQ(files.DisplayNames(),
              (std::vector<std::string>{"Kompilacije", "Narodne", "Novo u ponudi", "Zabavne"}));
    std::size_t lines = 0;
    std::size_t lfOnly = 0;
    for (const ListFile& file : files) {
        std::string bytes = TempFolder::Read(file.path);
        lines += SplitLines(bytes).lines.size();
        // Counts a file only if it has no CR LF anywhere.
        lfOnly += bytes.find("\r\n") == std::string::npos ? 1 : 0;
    }
    // Two header lines in each of the four lists are taken off, so the files hold 3808 lines in
    // all.
    EXPECT_EQ(lines - 2 * files.Count(), 3800u);
    EXPECT_EQ(lfOnly, 1u);
    CatalogueIndex index;
    BuildIndex(files, index);
    // The total above could also come from three lists, so each one must have entries of its own.
    for (std::int32_t f = 0; f < 4; ++f)
        EXPECT_FALSE(EntriesOfListFile(index, f, false).empty()) << files[f].displayName;
    // The demo vendor's file beside the lists, in their encoding.
    const VendorRead vendor = ReadVendorFile(dir.Path());
    EXPECT_EQ(vendor.fault, "");
    // The name is compared as raw bytes: 0xE8 is the Windows-1250 letter č, so the reader must
    // hand it over without converting it to UTF-8.
    EXPECT_EQ(vendor.vendor.name, "Muzi\xe8ki servis Melodija");
    EXPECT_EQ(vendor.vendor.orderEmail, "izbor@melodija.example");
}

} // namespace
} // namespace zv
