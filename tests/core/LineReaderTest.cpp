#include "catalogue/LineReader.h"

#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zv {
namespace {

using test::TempFolder;

// Every line with its offset, read with the given buffer size.
std::vector<std::pair<std::uint64_t, std::string>> ReadAll(const std::string& path, std::size_t bufferSize) {
    LineReader reader(bufferSize);
    EXPECT_TRUE(reader.Open(path));
    std::vector<std::pair<std::uint64_t, std::string>> lines;
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(reader.LineOffset(), std::string(line));
    EXPECT_FALSE(reader.Failed());
    return lines;
}

TEST(LineReader, SplitsLinesAndTellsTheirOffsets) {
    using Lines = std::vector<std::pair<std::uint64_t, std::string>>;
    struct Case {
        const char* name;
        std::string bytes;
        Lines expected;
    } cases[] = {
        {"empty file", "", {}},
        {"LF", "ab\ncd\n", {{0, "ab"}, {3, "cd"}}},
        {"CR LF", "ab\r\ncd\r\n", {{0, "ab"}, {4, "cd"}}},
        {"mixed ends", "ab\r\ncd\nef\r\n", {{0, "ab"}, {4, "cd"}, {7, "ef"}}},
        {"last line without end", "ab\ncd", {{0, "ab"}, {3, "cd"}}},
        {"empty lines", "\n\r\n\nx", {{0, ""}, {1, ""}, {3, ""}, {4, "x"}}},
        {"lone CR stays in the line", "a\rb\nc\r", {{0, "a\rb"}, {4, "c\r"}}},
        {"only a line end", "\n", {{0, ""}}},
        {"8-bit bytes", "\xe8\xe6\x9a\x9e\xf0\r\n\xff", {{0, "\xe8\xe6\x9a\x9e\xf0"}, {7, "\xff"}}},
        {"NUL inside a line", std::string("a\0b\nc", 5), {{0, std::string("a\0b", 3)}, {4, "c"}}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        std::string path = dir.Write("f.txt", c.bytes);
        // A tiny buffer makes every line cross buffer boundaries; a big one holds the whole file.
        for (std::size_t buffer : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20})
            EXPECT_EQ(ReadAll(path, buffer), c.expected) << c.name << ", buffer " << buffer;
    }
}

TEST(LineReader, ReadsLinesLongerThanItsBuffer) {
    TempFolder dir;
    std::string longLine(300000, 'x');
    longLine[12345] = ';';
    std::string path = dir.Write("long.txt", "head\r\n" + longLine + "\r\ntail");
    auto lines = ReadAll(path, 64);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].first, 6u);
    EXPECT_EQ(lines[1].second, longLine);
    EXPECT_EQ(lines[2].first, 6u + longLine.size() + 2);
    EXPECT_EQ(lines[2].second, "tail");
}

TEST(LineReader, GoesOnFromAnyLineOffset) {
    TempFolder dir;
    std::string path = dir.Write("f.txt", "one\r\ntwo\r\nthree\nfour");
    LineReader reader(4);
    ASSERT_TRUE(reader.Open(path));
    std::string_view line;
    ASSERT_TRUE(reader.Next(line));
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(reader.Position(), 10u);

    ASSERT_TRUE(reader.Seek(10));
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "three");
    EXPECT_EQ(reader.LineOffset(), 10u);

    ASSERT_TRUE(reader.Seek(0));
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "one");

    // Past the end there is simply nothing more to read.
    ASSERT_TRUE(reader.Seek(1000));
    EXPECT_FALSE(reader.Next(line));
}

TEST(LineReader, ReportsWhatCannotBeOpenedOrRead) {
    TempFolder dir;
    LineReader reader;
    EXPECT_FALSE(reader.Open(dir.File("missing.txt")));
    std::string_view line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_FALSE(reader.Seek(0));

    // A directory opens on this system but gives no lines.
    if (reader.Open(dir.Path())) {
        EXPECT_FALSE(reader.Next(line));
        EXPECT_TRUE(reader.Failed());
    }
}

} // namespace
} // namespace zv
