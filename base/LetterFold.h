#pragma once
// Folding as users type: the Serbian Latin letters with diacritics take their plain spelling (š s,
// ž z, č and ć c, đ dj, and their capitals), and then every letter folds by FoldAscii. So
// "Šabanović", "sabanovic" and "SABANOVIC" fold alike, as "Đorđe", "Djordje" and "DJORDJE" do.
// A text folds in the encoding of its list (Windows-1250 bytes or UTF-8 sequences); every byte that
// is no such letter stays as FoldAscii leaves it.

#include "base/RunTime.h"
#include "base/TextEncoding.h"

#include <array>
#include <string>
#include <string_view>

namespace zv {

// A letter with diacritics as it stands in a text of one encoding, and its plain spelling.
struct LetterSpelling {
    std::string_view bytes;
    TextEncoding encoding;
    std::string_view plain;
};

inline constexpr LetterSpelling kLettersWithDiacritics[] = {
    {"\x8A", TextEncoding::Windows1250, "S"},  {"\x9A", TextEncoding::Windows1250, "s"},
    {"\x8E", TextEncoding::Windows1250, "Z"},  {"\x9E", TextEncoding::Windows1250, "z"},
    {"\xC8", TextEncoding::Windows1250, "C"},  {"\xE8", TextEncoding::Windows1250, "c"},
    {"\xC6", TextEncoding::Windows1250, "C"},  {"\xE6", TextEncoding::Windows1250, "c"},
    {"\xD0", TextEncoding::Windows1250, "DJ"}, {"\xF0", TextEncoding::Windows1250, "dj"},
    {"\xC5\xA0", TextEncoding::Utf8, "S"},     {"\xC5\xA1", TextEncoding::Utf8, "s"},
    {"\xC5\xBD", TextEncoding::Utf8, "Z"},     {"\xC5\xBE", TextEncoding::Utf8, "z"},
    {"\xC4\x8C", TextEncoding::Utf8, "C"},     {"\xC4\x8D", TextEncoding::Utf8, "c"},
    {"\xC4\x86", TextEncoding::Utf8, "C"},     {"\xC4\x87", TextEncoding::Utf8, "c"},
    {"\xC4\x90", TextEncoding::Utf8, "DJ"},    {"\xC4\x91", TextEncoding::Utf8, "dj"},
};

namespace detail {
// The plain spellings by byte (Windows-1250) and by the two bytes of a UTF-8 sequence led by 0xC4
// or 0xC5, for folding a text at a glance.
struct SpellingTables {
    std::array<std::string_view, 256> windows1250{};
    std::array<std::string_view, 128> utf8{}; // (lead - 0xC4) * 64 + (next - 0x80)
};
constexpr SpellingTables MakeSpellingTables() {
    SpellingTables tables;
    for (const LetterSpelling& letter : kLettersWithDiacritics) {
        const auto lead = static_cast<unsigned char>(letter.bytes[0]);
        if (letter.encoding == TextEncoding::Windows1250)
            tables.windows1250[lead] = letter.plain;
        else
            tables.utf8[(lead - 0xC4) * 64 + (static_cast<unsigned char>(letter.bytes[1]) - 0x80)] =
                letter.plain;
    }
    return tables;
}
inline constexpr SpellingTables kSpellings = MakeSpellingTables();

} // namespace detail

// The plain spelling of the letter at the start of a text in the given encoding, with the number
// of its bytes in `length`; empty when the text starts with no letter with diacritics.
inline std::string_view PlainSpellingAt(std::string_view text, TextEncoding encoding, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (encoding == TextEncoding::Windows1250) {
        length = 1;
        return detail::kSpellings.windows1250[lead];
    }
    length = 2;
    if ((lead != 0xC4 && lead != 0xC5) || text.size() < 2)
        return {};
    const auto next = static_cast<unsigned char>(text[1]);
    if (next < 0x80 || next > 0xBF)
        return {};
    return detail::kSpellings.utf8[(lead - 0xC4) * 64 + (next - 0x80)];
}

// The text folded into `out` (which is emptied first).
void FoldLetters(std::string_view text, TextEncoding encoding, std::string& out);
std::string FoldLetters(std::string_view text, TextEncoding encoding);

} // namespace zv
