#include "catalogue/Search.h"

#include "catalogue/SongRecord.h"
#include "tests/core/SongRows.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::Column;
using test::SongLine;
using test::TempFolder;
using Texts = std::vector<std::string>;

// The hits' rows as the song pane shows them.
std::vector<SongRow> Hits(const ListFiles& files, const SongResults& results) {
    return test::ReadRows(files, results, true);
}

TEST(FoldedMatcher, FindsTheQueryAnywhereWithoutRegardToAsciiCase) {
    struct Case {
        const char* query;
        const char* text;
        bool matches;
    } cases[] = {
        {"ana", "Ana", true},
        {"ana", "Bojana", true},
        {"ana", "ANALOG", true},
        {"ANA", "bojana", true},
        {"ana", "An a", false},
        {"", "anything", true},
        {"", "", true},
        {"a", "", false},
        {"longer", "long", false},
        {"aab", "aaab", true}, // a partial match must not skip the real one
        {" lj", " Ljubav", true},
        {" lj", "Ljubav", false},
        {"\xe8", "\xc8", false}, // only A-Z fold
        {"\xe8o", "\xe8O", true},
        {"[", "{", false}, // '[' and '{' differ by the case bit but are not
                           // letters
        {"@", "`", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldedMatcher(c.query).Matches(c.text), c.matches)
            << '"' << c.query << "\" in \"" << c.text << '"';
}

TEST(SearchPerformers, TakesRunOpenersInIndexOrderAcrossAllFiles) {
    CatalogueIndex index;
    index.Append("Bojana", "2", 10, 1, 1);
    index.Append("Ana", "1", 20, 0, 1);
    index.Append("Ana", "3", 30, 0, 0); // a further recency group of the same run
    index.Append("Zoran", "1", 40, 0, 1);
    index.Append("ANALOG", "2", 50, 2, 1);

    PerformerResults results;
    results.rows.push_back({"left over from an earlier search", 0, "", 0});
    SearchPerformers(index, "ana", results);
    EXPECT_EQ(results.rows, (std::vector<PerformerHit>{
                                {"Bojana", 10, "2", 1}, {"Ana", 20, "1", 0}, {"ANALOG", 50, "2", 2}}));

    SearchPerformers(index, "", results);
    EXPECT_EQ(results.Count(), 4);
    SearchPerformers(index, "xyz", results);
    EXPECT_EQ(results.Count(), 0);
}

TEST(SearchSongs, MatchesTheTitleFieldAsItStandsAndSplitsOnlyHits) {
    TempFolder dir;
    ListFiles files;
    auto add = [&](const std::string& name, const std::string& bytes) {
        test::AddListFile(files, dir.Write(name, bytes));
    };
    add("a.lst", "Ljubav;header;;;;Ljubav;\r\nh2\r\n" +
                     SongLine("x", "03:00", "100", "Ana", " Ljubav moja", "k1") + "\r\n" +
                     SongLine("y", "04:00", "200", "Bora", "Nema ljubavi", "k2") + "\r\n" +
                     "kratka;linija;ljubav\r\n" + SongLine("z", "05:00", "300", "Ceca", "Kraj", "k3;ljubav"));
    files.Add(dir.File("missing.lst"), "missing"); // vanished since start-up: passed over
    add("b.lst", "h\nh\n" + SongLine("w", "1:00", "400", "Dado", "LJUBAV", "k4") + "\n");

    SongResults results;
    SearchSongs(files, "ljubav", results);
    EXPECT_EQ(results.fileNumber, (std::vector<std::int32_t>{0, 0, 2}));
    std::vector<SongRow> hits = Hits(files, results);
    EXPECT_EQ(Column(hits, &SongRow::title), (Texts{"Ljubav moja", "Nema ljubavi", "LJUBAV"}));
    EXPECT_EQ(Column(hits, &SongRow::performer), (Texts{"Ana", "Bora", "Dado"}));
    EXPECT_EQ(Column(hits, &SongRow::shownTitle),
              (Texts{"Ljubav moja -Ana", "Nema ljubavi -Bora", "LJUBAV -Dado"}));
    EXPECT_EQ(Column(hits, &SongRow::recencyCode), (Texts{"x", "y", "w"}));
    EXPECT_EQ(Column(hits, &SongRow::songKey), (Texts{"k1", "k2", "k4"}));
    EXPECT_EQ(Column(hits, &SongRow::duration), (Texts{"03:00", "04:00", "1:00"}));
    // The sizes in bytes, summed in single precision in the order found.
    EXPECT_EQ(results.totalMb, SizeToMB("100") + SizeToMB("200") + SizeToMB("400"));

    // The blank before the title belongs to it.
    SearchSongs(files, " ljubav m", results);
    EXPECT_EQ(Column(Hits(files, results), &SongRow::title), (Texts{"Ljubav moja"}));

    // The empty query finds every song line; header lines and lines without a title field are not songs.
    SearchSongs(files, "", results);
    EXPECT_EQ(Column(Hits(files, results), &SongRow::title),
              (Texts{"Ljubav moja", "Nema ljubavi", "Kraj", "LJUBAV"}));

    SearchSongs(files, "nothing like it", results);
    EXPECT_EQ(results.Count(), 0);
    EXPECT_EQ(results.totalMb, 0.0f);
}

// The title is found wherever its separators fall: before, on and after the line's 64th and 128th
// byte, in the last field of a line without a sixth separator, and in lines of any length. The
// hits come in file and line order across many files, searched on one thread and on several.
TEST(SearchSongs, FindsTheTitleWhereverItsSeparatorsFall) {
    TempFolder dir;
    ListFiles files;
    std::vector<std::string> expected;
    for (int f = 0; f < 9; ++f) {
        std::string bytes = "h\nh\n";
        for (int width = f * 16; width < f * 16 + 16; ++width) {
            const std::string title = "Naslov " + std::to_string(width);
            bytes += SongLine("2026-01", "03:00", "100", std::string(static_cast<std::size_t>(width), 'p'),
                              title, "k") +
                     "\n";
            expected.push_back(title);
            // The same without a sixth separator: the title runs to the end of the line.
            bytes += "2026-01;03:00;100;" + std::string(static_cast<std::size_t>(width), 'q') +
                     ";128;Kraj naslova\n";
            expected.push_back("Kraj naslova");
            // Only four separators: no song line, however long.
            bytes +=
                "2026-01;03:00;100;" + std::string(static_cast<std::size_t>(width), 'r') + " naslov;128\n";
        }
        // The query's first letters also in the performer's name, before the title.
        bytes += SongLine("2026-01", "03:00", "100", "Naslovna grupa", "Naslov grupe", "k") + "\n";
        expected.push_back("Naslov grupe");
        if (f == 8) { // the last line without a line end, its title at the very end of the file
            bytes += "2026-01;03:00;100;p;128;Naslov";
            expected.push_back("Naslov");
        }
        test::AddListFile(files, dir.Write(test::Numbered("l", f) + ".lst", bytes));
    }
    for (std::size_t threads : {1u, 3u}) {
        SongResults results;
        std::vector<std::size_t> unreadable;
        SearchSongs(files, "NASLOV", results, &unreadable, threads);
        std::vector<SongRow> hits = Hits(files, results);
        EXPECT_EQ(Column(hits, &SongRow::title), expected) << threads << " threads";
        EXPECT_TRUE(unreadable.empty());
        ASSERT_EQ(hits.size(), expected.size());
        EXPECT_EQ(hits[1].performer, "");
        EXPECT_EQ(hits[2].performer, "p");
    }
}

} // namespace
} // namespace zv
