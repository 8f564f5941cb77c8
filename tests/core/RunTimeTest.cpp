#include "catalogue/RunTime.h"

#include <gtest/gtest.h>
#include <limits>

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
    EXPECT_EQ(Trim("\xa0x\xa0"), "\xa0x\xa0"); // a no-break space of the code page is text
    EXPECT_EQ(ToUpperAscii("abc \xe8\xe6 xyz"), "ABC \xe8\xe6 XYZ");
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

} // namespace
} // namespace zv
