#include "catalogue/SongList.h"

#include "catalogue/CatalogueIndex.h"
#include "catalogue/SongRecord.h"
#include "tests/core/SongRows.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::SongLine;
using test::TempFolder;

TEST(SongRecord, SplitsSevenTrimmedFields) {
    struct Case {
        const char* line;
        std::array<const char*, 7> fields;
    } cases[] = {
        {"2026-11   ; 03:45 ;3751936 ; Ana ; x ; Pesma ; K-17 ",
         {"2026-11", "03:45", "3751936", "Ana", "x", "Pesma", "K-17"}},
        {"a;b;c;d;e;f;g;h", {"a", "b", "c", "d", "e", "f", "g;h"}}, // the key is the rest of the line
        {";;;;;;", {"", "", "", "", "", "", ""}},
        {"", {"", "", "", "", "", "", ""}},
        {"a;b;c", {"a", "b", "c", "", "", "", ""}}, // missing separators leave the later fields empty
        {"  lonely  ", {"lonely", "", "", "", "", "", ""}},
        {"a;b;c;d;e;f", {"a", "b", "c", "d", "e", "f", ""}},
    };
    for (const Case& c : cases) {
        SongRecord record = SplitSongLine(c.line);
        for (int f = 0; f < 7; ++f)
            EXPECT_EQ(record[f], c.fields[f]) << '"' << c.line << "\" field " << f;
    }
}

// The partial reads of a line that the index build and the song search make: separators,
// the performer field after the third one, the recency code from the first 10 bytes and the
// untrimmed title.
TEST(SongRecord, PartialReadsOfALine) {
    struct Case {
        const char* line;
        std::size_t third;
        const char* performer; // as read after the line's own third separator
        const char* code;
        bool hasTitle;
        const char* title;
    } cases[] = {
        {"AB1234    ;3:10;3751936;Ana ;;Pesma;k1", 23, "Ana ", "AB1234", true, "Pesma"},
        {"  x ;1;2; Bora;u; Naslov ", 8, " Bora", "x ;1;2;", true, " Naslov "},
        {"c;d;s;Ana;u;", 5, "Ana", "c;d;s;Ana;", true, ""},
        {"c;d;s;Ana", 5, "", "c;d;s;Ana", false, ""},       // no ';' after the performer
        {"c;d;s;Ana;u", 5, "Ana", "c;d;s;Ana;", false, ""}, // four separators: no title
        {"c;d", std::string_view::npos, "", "c;d", false, ""},
        {"", std::string_view::npos, "", "", false, ""},
        {"0123456789ABC;1;2;P;u;T;k;;", 17, "P", "0123456789", true, "T"},
    };
    for (const Case& c : cases) {
        const std::string_view line = c.line;
        EXPECT_EQ(ThirdSeparator(line), c.third) << c.line;
        EXPECT_EQ(PerformerFieldAt(line, ThirdSeparator(line)), c.performer) << c.line;
        EXPECT_EQ(RecencyCodeOf(line), c.code) << c.line;
        std::string_view title;
        EXPECT_EQ(SongLineFields(line).RawTitle(title), c.hasTitle) << c.line;
        if (c.hasTitle) {
            EXPECT_EQ(title, c.title) << c.line;
        }
    }
    // The index measures the third separator on a file's first line and reads later lines there.
    EXPECT_EQ(PerformerFieldAt("a;b;c;Dragan;x", 3), "c"); // its own third separator is at 5
    EXPECT_EQ(PerformerFieldAt("a;b", 3), "");
    EXPECT_EQ(SongLineFields("a;b;c").Separator(1), 1u);
    EXPECT_EQ(SongLineFields("a;b;c").Separator(3), std::string_view::npos);
}

TEST(SongRecord, SizesAreMegabytesInSinglePrecision) {
    struct Case {
        const char* bytes;
        float mb;
        const char* text;
    } cases[] = {
        {"3751936", 3.578125f, "3.58 MB"}, // 3.578125 x 2^20 bytes
        {"1048576", 1.0f, "1.00 MB"},
        {"0", 0.0f, "0.00 MB"},
        {"", 0.0f, "0.00 MB"},
        {"abc", 0.0f, "0.00 MB"},
        {" 5242880xyz", 5.0f, "5.00 MB"},
        {"1e6", static_cast<float>(1e6 / 1048576.0), "0.95 MB"},
        {"5237", static_cast<float>(5237 * 9.5367431640625e-07), "0.00 MB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SizeToMB(c.bytes), c.mb) << c.bytes;
        EXPECT_EQ(SizeText(SizeToMB(c.bytes)), c.text) << c.bytes;
    }
}

class SongReading : public testing::Test {
protected:
    // A run x, x, y, x of performer Ana (one line in other letter case), then Bora; the last line
    // has no line end.
    void SetUp() override {
        bytes_ = "header\r\nheader\r\n";
        Add(SongLine("x", "03:00", "1048576", "Ana", "one", "k1"));
        Add(SongLine("x", "04:00", "2097152", "ANA", "two", "k2"));
        Add("");
        Add(SongLine("y", "05:00", "3145728", "Ana", "three", "k3"));
        Add(SongLine("X", "06:00", "3751936", "ana", "four", "k4"));
        Add(SongLine("x", "07:00", "1048576", "Bora", "five", "k5"), "");
        path_ = dir_.Write("a.lst", bytes_);
        test::AddListFile(files_, path_);
        IndexListFile(path_, 0, index_);
        ASSERT_EQ(index_.Count(), 3);
    }
    void Add(const std::string& line, const char* end = "\r\n") { bytes_ += line + end; }

    // The rows of an entry's songs, read back from their lines.
    std::vector<SongRow> Read(std::int32_t entry, bool onlyThisCode, float* total = nullptr) {
        SongList songs;
        float sum = ReadSongsOfEntry({files_, 0, index_.offset[entry], index_.performer[entry],
                                      index_.recencyCode[entry], onlyThisCode},
                                     songs);
        if (total != nullptr)
            *total = sum;
        return test::ReadRows(files_, songs, false);
    }
    static std::vector<std::string> Titles(const std::vector<SongRow>& rows) {
        return test::Column(rows, &SongRow::shownTitle);
    }

    TempFolder dir_;
    std::string bytes_;
    std::string path_;
    ListFiles files_;
    CatalogueIndex index_;
};

TEST_F(SongReading, NameOrderReadsTheWholeRun) {
    float total = 0;
    std::vector<SongRow> songs = Read(0, false, &total);
    EXPECT_EQ(Titles(songs), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(test::Column(songs, &SongRow::title), Titles(songs)); // no performer beside the title
    EXPECT_EQ(test::Column(songs, &SongRow::performer),
              (std::vector<std::string>{"Ana", "ANA", "Ana", "ana"}));
    EXPECT_EQ(test::Column(songs, &SongRow::duration),
              (std::vector<std::string>{"03:00", "04:00", "05:00", "06:00"}));
    EXPECT_EQ(test::Column(songs, &SongRow::sizeText),
              (std::vector<std::string>{"1.00 MB", "2.00 MB", "3.00 MB", "3.58 MB"}));
    EXPECT_EQ(test::Column(songs, &SongRow::songKey), (std::vector<std::string>{"k1", "k2", "k3", "k4"}));
    EXPECT_EQ(test::Column(songs, &SongRow::recencyCode), (std::vector<std::string>{"x", "x", "y", "X"}));
    float sum = 0.0f;
    for (const SongRow& song : songs)
        sum = sum + song.sizeMb;
    EXPECT_EQ(total, sum);
    EXPECT_EQ(total, 9.578125f);
}

TEST_F(SongReading, RecencyOrderReadsOnlyTheGroupsCode) {
    EXPECT_EQ(Titles(Read(0, true)), (std::vector<std::string>{"one", "two", "four"}));
    EXPECT_EQ(Titles(Read(1, true)), (std::vector<std::string>{"three"}));
}

TEST_F(SongReading, TheLastRunEndsAtTheEndOfTheFile) {
    EXPECT_EQ(Titles(Read(2, false)), (std::vector<std::string>{"five"}));
}

TEST_F(SongReading, AnOffsetThatNoLongerFitsReadsNothing) {
    SongList songs;
    EXPECT_EQ(ReadSongsOfEntry({files_, 0, index_.offset[2], "Ana", "x", false}, songs), 0.0f);
    EXPECT_EQ(ReadSongsOfEntry({files_, 0, 1u << 30, "Ana", "x", false}, songs), 0.0f);
    ListFiles gone;
    test::AddListFile(gone, dir_.File("gone.lst"));
    EXPECT_EQ(ReadSongsOfEntry({gone, 0, 0, "Ana", "x", false}, songs), 0.0f);
    EXPECT_EQ(ReadSongsOfEntry({files_, 1, 0, "Ana", "x", false}, songs), 0.0f); // no such list file
    EXPECT_EQ(songs.Count(), 0);
}

// The reader keeps a piece of one file at a time. Rows come out whole in any order: forwards,
// backwards, jumping between files, on both sides of a piece's edges, with LF or CR LF, the last
// line without an end, and a line far longer than a piece among short ones.
TEST(SongLineReader, ReadsEveryRowWholeInAnyOrder) {
    TempFolder dir;
    ListFiles files;
    SongList rows;
    std::vector<std::string> titles;
    for (int f = 0; f < 2; ++f) {
        std::string bytes = "h\r\nh\n";
        for (int i = 0; i < 3000; ++i) {
            std::string title = "Pesma " + std::to_string(f) + "-" + std::to_string(i);
            if (i == 1500)
                title += std::string(300000, 'x');
            rows.Append(f, bytes.size());
            titles.push_back(title);
            bytes += SongLine("2026-01", "03:00", "1048576", "Ana", title, test::Numbered("k", i));
            if (i + 1 < 3000)
                bytes += i % 2 == 0 ? "\n" : "\r\n";
        }
        test::AddListFile(files, dir.Write("l" + std::to_string(f) + ".lst", bytes));
    }
    rows.fileStamp = files.Stamps();
    const auto n = static_cast<std::int32_t>(titles.size());
    std::vector<std::int32_t> order;
    for (std::int32_t r = 0; r < n; ++r)
        order.push_back(r); // forwards
    for (std::int32_t r = n - 1; r >= 0; --r)
        order.push_back(r); // backwards
    for (std::int32_t r = 0; r < n / 2; r += 7) {
        order.push_back(r); // between the files
        order.push_back(r + n / 2);
    }
    SongLineReader reader;
    SongRow row;
    for (std::int32_t r : order) {
        ASSERT_TRUE(ReadSongRow(reader, files, rows, r, false, row)) << r;
        ASSERT_EQ(row.title, titles[static_cast<std::size_t>(r)]) << r;
        ASSERT_EQ(row.songKey, "k" + std::to_string(r % 3000)) << r;
    }
}

// A row is read only from the file its offset was found in, as it was then.
TEST(SongLineReader, ReadsNoRowOfAFileThatChangedOrOfAPlaceItDoesNotHave) {
    TempFolder dir;
    ListFiles files;
    const std::string path =
        dir.Write("a.lst", "h\nh\n" + SongLine("x", "03:00", "100", "Ana", "Prva", "k1") + "\n");
    test::AddListFile(files, path);
    SongList rows;
    rows.fileStamp = files.Stamps();
    rows.Append(0, 4);        // the song line
    rows.Append(0, 1u << 20); // past the end
    rows.Append(1, 4);        // no such list file
    SongLineReader reader;
    SongRow row;
    EXPECT_TRUE(ReadSongRow(reader, files, rows, 0, true, row));
    EXPECT_EQ(row.shownTitle, "Prva -Ana");
    EXPECT_FALSE(ReadSongRow(reader, files, rows, 1, false, row));
    EXPECT_EQ(row.title, "") << "a row that cannot be read is left empty";
    EXPECT_FALSE(ReadSongRow(reader, files, rows, 2, false, row));
    EXPECT_FALSE(ReadSongRow(reader, files, rows, 3, false, row));
    EXPECT_FALSE(ReadSongRow(reader, files, rows, -1, false, row));

    // The same offset in the file as it is after a change stands in another line.
    dir.Write("a.lst", "header\nh\n" + SongLine("x", "03:00", "100", "Bora", "Druga", "k2") + "\n");
    SongLineReader fresh;
    EXPECT_FALSE(ReadSongRow(fresh, files, rows, 0, false, row));
    EXPECT_FALSE(rows.FileUnchanged(files, 0));
    // Rows found in the changed file are read from it.
    SongList now;
    ASSERT_TRUE(ReadStamp(path, files[0].stamp));
    now.fileStamp = files.Stamps();
    now.Append(0, 9);
    EXPECT_TRUE(ReadSongRow(fresh, files, now, 0, false, row));
    EXPECT_EQ(row.title, "Druga");
    EXPECT_TRUE(now.FileUnchanged(files, 0));
}

} // namespace
} // namespace zv
