#include "cli/Output.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace zv {
namespace {

// What an Output wrote to a temporary file, once it is gone.
template <class Write> std::string Written(Write write) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    EXPECT_NE(file, nullptr);
    {
        Output out(file.get());
        write(out);
        EXPECT_FALSE(out.Failed());
    }
    std::fflush(file.get());
    std::string bytes;
    std::rewind(file.get());
    for (int c; (c = std::fgetc(file.get())) != EOF;)
        bytes.push_back(static_cast<char>(c));
    return bytes;
}

// Numbers of every type the tool prints go out in decimal, the boundaries of their range included.
TEST(Output, NumbersAreWrittenInDecimal) {
    EXPECT_EQ(Written([](Output& out) {
                  out << std::int32_t{0} << ' ' << std::numeric_limits<std::int32_t>::min() << ' '
                      << std::numeric_limits<std::int32_t>::max() << ' ' << std::int64_t{-7} << ' '
                      << std::numeric_limits<std::uint64_t>::max();
              }),
              "0 -2147483648 2147483647 -7 18446744073709551615");
}

// Texts and characters come out whole and in order, shorter and longer than the buffer, bytes of
// every value included.
TEST(Output, TextsComeOutWholeAndInOrder) {
    std::string expected;
    const std::string longText(200000, 'x');
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes.push_back(static_cast<char>(c));
    std::string got = Written([&](Output& out) {
        for (int i = 0; i < 5000; ++i)
            out << "red " << i << '\t' << bytes << '\n';
        out << longText << std::string("kraj");
    });
    for (int i = 0; i < 5000; ++i)
        expected += "red " + std::to_string(i) + '\t' + bytes + '\n';
    expected += longText + "kraj";
    EXPECT_EQ(got, expected);
}

// A piece written straight into the buffer comes out in its place, also where it does not fit in
// what is left of the buffer, and only the bytes it wrote count, however many it asked room for;
// a piece that could not fit in any buffer is refused and nothing of it is written.
TEST(Output, PiecesWrittenIntoTheBufferComeOutInTheirPlace) {
    std::string expected;
    std::string got = Written([&](Output& out) {
        for (int i = 0; i < 3000; ++i) {
            const std::string piece =
                "komad " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 70), '-');
            const std::size_t room = piece.size() + static_cast<std::size_t>(i % 3) * 1000;
            EXPECT_TRUE(
                out.PutUpTo(room, [&](char* at) { return std::copy(piece.begin(), piece.end(), at); }));
            out << '|';
            expected += piece + '|';
        }
        bool called = false;
        EXPECT_FALSE(out.PutUpTo(std::size_t{1} << 20, [&](char* at) {
            called = true;
            return at;
        }));
        EXPECT_FALSE(called);
        out << "kraj";
    });
    expected += "kraj";
    EXPECT_EQ(got, expected);
}

} // namespace
} // namespace zv
