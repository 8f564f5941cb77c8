#include "base/RunTime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zv {
namespace {

TEST(RunTime, AtoIReadsAsTheCLibraryDoes) {
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"42", 42},
        {"  \t 17xyz", 17},
        {"-5", -5},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" - 3", 0},
        {"03", 3},
        {"4:", 4},
        {":5", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<std::int32_t>::max()},
        {"99999999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtoI(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RunTime, AtoFReadsAsTheCLibraryDoes) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"3751804", 3751804.0},
        {"  1.5MB", 1.5},
        {"-2.25", -2.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2E-1x", 0.2},
        {"", 0.0},
        {"abc", 0.0},
        {".", 0.0},
        {"0x10", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"1e999", std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtoF(c.text), c.expected) << '"' << c.text << '"';
}

// Whole numbers take a way of their own; it must give what strtod gives, sign of zero included,
// also where a number has too many digits to be held exactly.
TEST(RunTime, AtoFReadsWholeNumbersExactlyAsStrtod) {
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "+0",
                                      "007",
                                      " -12",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "9007199254740995",
                                      "999999999999999999",
                                      "1000000000000000000",
                                      "9223372036854775807",
                                      "18446744073709551617",
                                      "123456789012345678901234567890",
                                      "4294967296x",
                                      "12;34"};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 20);
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        const double got = AtoF(text);
        EXPECT_EQ(got, expected) << text;
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
    }
}

TEST(RunTime, ComparisonsAreByteWiseAndFoldOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        int bytes;  // sign of CompareBytes
        int noCase; // sign of CompareNoCase
    } cases[] = {
        {"abc", "abc", 0, 0},    {"ana", "Bora", 1, -1}, // lower case sorts after upper case byte-wise
        {"ABBA", "abba", -1, 0}, {"ab", "abc", -1, -1},  // a prefix is the smaller
        {"", "", 0, 0},          {"", "a", -1, -1},
        {"\xe8", "\xc8", 1, 1}, // c with caron: no folding beyond A-Z
        {"z", "\xe8", -1, -1},  // bytes compare unsigned
        {"[", "a", -1, -1},     // '[' (0x5B) < 'a' ; would be > 'A'..'Z' if folded the other way
        {"_", "A", 1, -1},      // '_' (0x5F) > 'A' but < 'a'
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(CompareBytes(c.a, c.b)), c.bytes) << c.a << " / " << c.b;
        EXPECT_EQ(sign(CompareNoCase(c.a, c.b)), c.noCase) << c.a << " / " << c.b;
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.noCase == 0) << c.a << " / " << c.b;
    }
}

TEST(RunTime, TrimAndUpperCase) {
    EXPECT_EQ(Trim("  Abba  "), "Abba");
    EXPECT_EQ(Trim("\t\r\n\v\f x y \r"), "x y");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("Abba "), "Abba"); // white space at one end only
    EXPECT_EQ(Trim("\tAbba"), "Abba");
    EXPECT_EQ(Trim("a b"), "a b");
    EXPECT_EQ(Trim(" "), "");
    EXPECT_EQ(Trim("\xa0x\xa0"), "\xa0x\xa0"); // a no-break space of the code page is text
    EXPECT_EQ(FoldText("ABC \xc8\xe6 xyZ@["), "abc \xc8\xe6 xyz@["); // only A-Z fold
    struct Case {
        char c, other;
    } forms[] = {{'a', 'A'}, {'A', 'a'}, {'z', 'Z'}, {'Z', 'z'}, {'@', '@'}, {'[', '['}, {'\xc8', '\xc8'}};
    for (const Case& f : forms)
        EXPECT_EQ(OtherFoldForm(f.c), f.other) << f.c;
}

TEST(RunTime, FormatFixed2RoundsLikePrintf) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "0.00"},   {3.578125, "3.58"}, {12.345678, "12.35"}, {0.005, "0.01"},
        {0.125, "0.12"}, {-1.5, "-1.50"},    {700.0, "700.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed2(c.value), c.expected) << c.value;
    // Very large values still come out whole.
    std::string big = FormatFixed2(1e70);
    EXPECT_EQ(big.size(), 74u);
    EXPECT_EQ(big.substr(big.size() - 3), ".00");
}

// Sizes are written without the C library where that can be done exactly; the result must be
// printf's to the byte: ties to even on the exact binary value, the sign of -0.0, values too
// small, too large or not numbers at all.
TEST(RunTime, FormatFixed2WritesWhatPrintfWrites) {
    auto printed = [](double value) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        return std::string(buffer);
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.005,
                                  0.015,
                                  0.125,
                                  0.375,
                                  2.675,
                                  1.005,
                                  1e-3,
                                  1e-300,
                                  std::ldexp(1.0, -11),
                                  std::ldexp(1.0, -12),
                                  4294967295.995,
                                  4294967296.0,
                                  -3.5,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::denorm_min()};
    // Binary fractions hit the ties: k/8 is a tie at the hundredths whenever k is odd.
    for (int k = 0; k < 100000; ++k) {
        values.push_back(k / 8.0);
        values.push_back(k / 1024.0);
    }
    // Floats as the program's sizes are, spread over their range, and doubles of every magnitude.
    for (std::uint32_t bits = 0; bits < 0x4F800000u; bits += 7919) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(0.5, 1.0)(random);
        values.push_back(std::ldexp(mantissa, static_cast<int>(random() % 60) - 20));
    }
    for (double value : values)
        ASSERT_EQ(FormatFixed2(value), printed(value)) << std::hexfloat << value;
}

} // namespace
} // namespace zv
