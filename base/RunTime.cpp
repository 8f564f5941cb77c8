#include "base/RunTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace zv {

namespace {

// Whole numbers of up to this many digits are below 2^63.
constexpr std::size_t kExactDigits = 18;

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

} // namespace

std::int32_t AtoI(std::string_view text) {
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (value <= limit)
            value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

double AtoF(std::string_view text) {
    // Copy only the part that can belong to the number, so strtod never reads past the view and
    // never sees hexadecimal, "inf" or "nan", which atof in the C locale of old did not take.
    std::size_t i = SkipBlanks(text, 0);
    std::size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t digits = 0;
    std::uint64_t whole = 0; // the digits before a point, while there are few enough
    while (i < text.size() && IsDigit(text[i])) {
        if (digits < kExactDigits)
            whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++i;
        ++digits;
    }
    bool plain = digits <= kExactDigits; // a whole number of at most that many digits
    if (i < text.size() && text[i] == '.') {
        plain = false;
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
            plain = false;
        }
    }
    // Sizes in bytes, the common case: converting the whole number is exactly what strtod gives
    // (both round the same exact value to the nearest double), without a copy or a call.
    if (plain) {
        const auto value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    std::string number(text.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

int CompareBytes(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(FoldAscii(a[i]));
        auto y = static_cast<unsigned char>(FoldAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

std::string_view TrimEnds(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string FoldText(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = FoldAscii(c);
    return folded;
}

namespace {

// "%.2f" of a value 0 <= value < 2^32 whose hundredfold, worked out exactly, fits in 64 bits: the
// hundredfold rounded half to even, as printf rounds the exact binary value. False where that does
// not hold, for the C library to do.
bool FormatSmallFixed2(double value, std::string& text) {
    if (!(value >= 0.0 && value < 4294967296.0) || std::signbit(value))
        return false; // negative (-0.0 too: printf writes its sign), too large, or not a number
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent); // value = fraction * 2^exponent
    // value = mantissa * 2^-shift with a whole mantissa below 2^53; below 2^32, shift > 20.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    if (shift >= 64) // below 2^-11
        return false;
    const std::uint64_t scaled = mantissa * 100; // exact: below 2^60
    std::uint64_t hundreds = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (hundreds & 1) != 0))
        ++hundreds;
    const std::uint64_t units = hundreds / 100;
    const auto cents = static_cast<unsigned>(hundreds % 100);
    text = std::to_string(units);
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return true;
}

} // namespace

std::string FormatFixed2(double value) {
    std::string text;
    if (FormatSmallFixed2(value, text))
        return text;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%.2f", value);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    // Only values beyond 10^60 need more room.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), "%.2f", value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

} // namespace zv
