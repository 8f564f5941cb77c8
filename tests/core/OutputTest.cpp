#include "cli/Output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zv {
namespace {

// Numbers go out as the C library writes them: every length of digits, the boundaries between
// them, every number below 1000, and a spread of random ones.
TEST(Output, NumbersAreWrittenInDecimal) {
    std::vector<std::uint64_t> numbers = {0, std::numeric_limits<std::uint32_t>::max(),
                                          std::numeric_limits<std::uint64_t>::max()};
    std::uint64_t power = 1;
    for (int digits = 1; digits <= 20; ++digits, power *= 10) { // 10^0 to 10^19
        numbers.push_back(power - 1);
        numbers.push_back(power);
        numbers.push_back(power + 1);
    }
    for (std::uint64_t n = 0; n < 1000; ++n)
        numbers.push_back(n);
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i)
        numbers.push_back(random() >> (random() % 64));
    for (std::uint64_t n : numbers) {
        char room[32];
        char* end = Output::PutNumber(room, n);
        EXPECT_EQ(std::string(room, static_cast<std::size_t>(end - room)), std::to_string(n));
    }
}

// A counter writes every number it passes as the C library would: from any start, across every
// carry and every change in the count of digits, and on past the eight digits it keeps itself.
TEST(Output, ACounterWritesEveryNumberItPasses) {
    struct Stretch {
        std::uint64_t start;
        std::uint64_t steps;
    };
    const Stretch stretches[] = {
        {0, 200000},    {9, 3},         {99, 3},        {4095, 10},
        {99999990, 20}, {199999999, 3}, {123456789, 5}, {std::numeric_limits<std::uint32_t>::max() - 1, 4},
    };
    for (const Stretch& stretch : stretches) {
        Output::Counter counter(stretch.start);
        for (std::uint64_t n = stretch.start; n < stretch.start + stretch.steps; ++n, counter.Next()) {
            ASSERT_EQ(counter.Value(), n);
            char room[32];
            char* end = counter.Put(room);
            ASSERT_EQ(std::string(room, static_cast<std::size_t>(end - room)), std::to_string(n))
                << "from " << stretch.start;
        }
    }
}

// Short texts are copied in pieces of fixed size where the bytes after them can be read; the
// copy is the text, whatever its length, and a text too long for the pieces is copied whole.
TEST(Output, TextsAreCopiedWhateverTheirLength) {
    std::string source;
    for (int i = 0; i < 100; ++i)
        source += static_cast<char>('a' + i % 26);
    for (std::size_t n = 0; n <= 40; ++n) {
        for (std::size_t readable : {n, std::size_t{32}, source.size()}) {
            char room[200];
            char* end = Output::PutTextWithSlack(room, source.data(), n, std::max(readable, n));
            EXPECT_EQ(std::string(room, static_cast<std::size_t>(end - room)), source.substr(0, n))
                << n << " " << readable;
        }
    }
    for (std::size_t n = 0; n <= 10; ++n) {
        std::uint64_t head;
        std::uint16_t tail;
        std::memcpy(&head, source.data(), sizeof head);
        std::memcpy(&tail, source.data() + sizeof head, sizeof tail);
        char room[16];
        char* end = Output::PutTenBytes(room, head, tail, n);
        EXPECT_EQ(std::string(room, static_cast<std::size_t>(end - room)), source.substr(0, n));
    }
}

// A keeping output grows for whatever it is given: many lines, one text longer than its first
// buffer, and a line asked for at once that is longer still.
TEST(Output, AKeepingOutputHoldsAllItWasGiven) {
    Output out{Output::Keep{}};
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        out << static_cast<std::int64_t>(i - 2500) << '\t' << "tekst" << '\n';
        expected += std::to_string(i - 2500) + "\ttekst\n";
    }
    const std::string longText(200000, 'x');
    out << std::string_view(longText) << '\n';
    expected += longText + "\n";
    char* at = out.LineRoom(300000);
    ASSERT_NE(at, nullptr);
    at = Output::PutText(at, longText);
    *at++ = '\n';
    out.LineEnd(at);
    expected += longText + "\n";
    EXPECT_TRUE(out.Kept() == expected)
        << out.Kept().size() << " bytes kept, " << expected.size() << " given";
}

} // namespace
} // namespace zv
