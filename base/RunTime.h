#pragma once
// The small run-time layer the catalogue and the selection rely on: number reading, byte-wise and
// ASCII-case-insensitive comparison, trimming and number formatting. All texts are 8-bit bytes in
// the list files' code page; nothing here converts between code pages.

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

// True for the white space that trimming removes: blank, TAB, LF, VT, FF and CR.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a decimal integer as atoi does: leading white space, an optional sign, then digits up to
// the first other character; no digits give 0. Values beyond the 32-bit range saturate.
std::int32_t AtoI(std::string_view text);

// Reads a number as atof does: leading white space, an optional sign, digits with an optional
// decimal point and fraction and an optional exponent; no number gives 0.
double AtoF(std::string_view text);

// Compares as unsigned bytes; a prefix is the smaller. Returns <0, 0 or >0.
int CompareBytes(std::string_view a, std::string_view b);

// Compares as unsigned bytes after folding A-Z to a-z (no other letter is folded).
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);

// The one rule of letter case in the program: how a byte folds. A-Z fold to a-z; every other byte,
// the code page's own letters included, stands for itself. Comparing, searching, ordering and
// comparing selections without regard to letter case all fold with it.
constexpr char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The other byte that folds as `c` does, for matching a folded byte fast against both of its
// forms; `c` itself when no other byte folds that way. Derived from FoldAscii, whose rule pairs
// bytes at most two by two.
constexpr char OtherFoldForm(char c) {
    const char folded = FoldAscii(c);
    for (int b = 0; b < 256; ++b) {
        const auto other = static_cast<char>(b);
        if (other != c && FoldAscii(other) == folded)
            return other;
    }
    return c;
}
static_assert(OtherFoldForm('a') == 'A' && OtherFoldForm('Z') == 'z' && OtherFoldForm(';') == ';');

// The text without white space at both ends. A text with none at its ends, as nearly every field
// of a list file is, is told without a call.
std::string_view TrimEnds(std::string_view text);
inline std::string_view Trim(std::string_view text) {
    if (text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back())))
        return text;
    return TrimEnds(text);
}

// The text with every byte folded (see FoldAscii).
std::string FoldText(std::string_view text);

// printf's "%.2f" of the value.
std::string FormatFixed2(double value);

} // namespace zv
