#include "base/LineReader.h"

#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zv {
namespace {

using test::TempFolder;

using Lines = std::vector<std::pair<std::uint64_t, std::string>>;

// The two ways of reading: line by line, or whole blocks of lines split by ForEachLine.
enum class Way { Next, Blocks };

// Every line with its offset, read with the given buffer size.
Lines ReadAll(const std::string& path, std::size_t bufferSize, Way way = Way::Next) {
    LineReader reader(bufferSize);
    EXPECT_TRUE(reader.Open(path));
    Lines lines;
    if (way == Way::Next) {
        std::string_view line;
        while (reader.Next(line))
            lines.emplace_back(reader.LineOffset(), std::string(line));
    } else {
        std::string_view block;
        std::uint64_t offset = 0;
        while (reader.NextBlock(block, offset)) {
            ForEachLine(block, [&](std::string_view line, std::size_t at) {
                lines.emplace_back(offset + at, std::string(line));
            });
        }
    }
    EXPECT_FALSE(reader.Failed());
    return lines;
}

// The lines of a text split the plain way, one byte after the other.
Lines SplitPlainly(const std::string& bytes) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        std::size_t end = i > start && bytes[i - 1] == '\r' ? i - 1 : i;
        lines.emplace_back(start, bytes.substr(start, end - start));
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(start, bytes.substr(start));
    return lines;
}

TEST(LineReader, SplitsLinesAndTellsTheirOffsets) {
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
        for (std::size_t buffer : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            EXPECT_EQ(ReadAll(path, buffer), c.expected) << c.name << ", buffer " << buffer;
            EXPECT_EQ(ReadAll(path, buffer, Way::Blocks), c.expected)
                << c.name << ", blocks, buffer " << buffer;
        }
    }
}

// Blocks of lines are split with their line ends found many at a time: lines of every length from
// none to a few hundred bytes, crowded line ends (up to 64 in 64 bytes), and blocks of several
// thousand bytes, read with buffers of many sizes.
TEST(LineReader, BlocksOfLinesGiveTheLinesOneByOneReadingGives) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        const int length = (i * 37) % 11 == 0 ? (i * 7) % 300 : i % 5;
        bytes += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
        bytes += i % 3 == 0 ? "\r\n" : "\n";
    }
    bytes += std::string(70, '\n') + "last";
    TempFolder dir;
    std::string path = dir.Write("f.txt", bytes);
    const Lines expected = SplitPlainly(bytes);
    for (std::size_t buffer :
         {std::size_t{16}, std::size_t{100}, std::size_t{4096}, std::size_t{5000}, std::size_t{1} << 20})
        EXPECT_EQ(ReadAll(path, buffer, Way::Blocks), expected) << "buffer " << buffer;
}

TEST(LineReader, ReadsLinesLongerThanItsBuffer) {
    TempFolder dir;
    std::string longLine(300000, 'x');
    longLine[12345] = ';';
    std::string path = dir.Write("long.txt", "head\r\n" + longLine + "\r\ntail");
    for (Way way : {Way::Next, Way::Blocks}) {
        auto lines = ReadAll(path, 64, way);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].first, 6u);
        EXPECT_EQ(lines[1].second, longLine);
        EXPECT_EQ(lines[2].first, 6u + longLine.size() + 2);
        EXPECT_EQ(lines[2].second, "tail");
    }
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
