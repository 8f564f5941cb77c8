#include "catalogue/SongList.h"

#include "catalogue/CatalogueIndex.h"
#include "catalogue/SongRecord.h"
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
        IndexListFile(path_, 0, index_);
        ASSERT_EQ(index_.Count(), 3);
    }
    void Add(const std::string& line, const char* end = "\r\n") { bytes_ += line + end; }

    SongList Read(std::int32_t entry, bool onlyThisCode, float* total = nullptr) {
        SongList songs;
        float sum = ReadSongsOfEntry(
            {path_, index_.offset[entry], index_.performer[entry], index_.recencyCode[entry], onlyThisCode},
            songs);
        if (total != nullptr)
            *total = sum;
        return songs;
    }

    TempFolder dir_;
    std::string bytes_;
    std::string path_;
    CatalogueIndex index_;
};

TEST_F(SongReading, NameOrderReadsTheWholeRun) {
    float total = 0;
    SongList songs = Read(0, false, &total);
    EXPECT_EQ(songs.title, (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(songs.duration, (std::vector<std::string>{"03:00", "04:00", "05:00", "06:00"}));
    EXPECT_EQ(songs.sizeText, (std::vector<std::string>{"1.00 MB", "2.00 MB", "3.00 MB", "3.58 MB"}));
    EXPECT_EQ(songs.songKey, (std::vector<std::string>{"k1", "k2", "k3", "k4"}));
    EXPECT_EQ(songs.recencyCode, (std::vector<std::string>{"x", "x", "y", "X"}));
    float sum = 0.0f;
    for (float mb : songs.sizeMb)
        sum = sum + mb;
    EXPECT_EQ(total, sum);
    EXPECT_EQ(total, 9.578125f);
}

TEST_F(SongReading, RecencyOrderReadsOnlyTheGroupsCode) {
    EXPECT_EQ(Read(0, true).title, (std::vector<std::string>{"one", "two", "four"}));
    EXPECT_EQ(Read(1, true).title, (std::vector<std::string>{"three"}));
}

TEST_F(SongReading, TheLastRunEndsAtTheEndOfTheFile) {
    SongList songs = Read(2, false);
    EXPECT_EQ(songs.title, (std::vector<std::string>{"five"}));
}

TEST_F(SongReading, AnOffsetThatNoLongerFitsReadsNothing) {
    SongList songs;
    EXPECT_EQ(ReadSongsOfEntry({path_, index_.offset[2], "Ana", "x", false}, songs), 0.0f);
    EXPECT_EQ(ReadSongsOfEntry({path_, 1u << 30, "Ana", "x", false}, songs), 0.0f);
    EXPECT_EQ(ReadSongsOfEntry({dir_.File("gone.lst"), 0, "Ana", "x", false}, songs), 0.0f);
    EXPECT_EQ(songs.Count(), 0);
}

} // namespace
} // namespace zv
