/*
 * Parses, compares, trims and formats short texts. The parsers take views that need not end in a
 * null byte, skip leading blanks, read the longest numeric start and ignore the rest, so "12abc"
 * gives 12 and a text without digits gives 0 rather than an error. The ordering functions return
 * -1, 0 or 1 and put a text before any longer one that begins with it.
 */
#include "catalogue/RunTime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zv {

namespace {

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
        // The last step taken can pass the limit by a factor of about ten, which still fits 64
        // bits: 99999999999 stops growing at 9999999999 and is clamped to 2147483647 below.
        if (value <= limit)
            value = value * 10 + (text[i] - '0');
    }
    // The sign goes on before the clamping, so that -2147483648 comes through exactly.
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
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point: ".5" and "5." are numbers, while "." and "-" give
    // 0.0.
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with j and moves i only once a digit is found, so "3e+" is read as 3.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    std::string number(text.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

int CompareBytes(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A result of 0 does not mean identical texts; a sort that needs one fixed order must break such
// ties itself, as FindListFiles does with CompareBytes.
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

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // For a text of blanks only, begin has already reached end, so this loop does not run and the
    // view is empty.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // The result points into the caller's text and must not outlive it.
    return text.substr(begin, end - begin);
}

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = UpperAscii(c);
    return upper;
}

std::string FormatFixed2(double value) {
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // snprintf returns the length without the terminating null, so a result equal to the buffer
    // size was already cut short; hence the strict comparison.
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    // Only values beyond 10^60 need more room.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), "%.2f", value);
    // Drops the extra byte that gave snprintf room for its terminating null.
    big.resize(static_cast<std::size_t>(n));
    return big;
}

} // namespace zv
