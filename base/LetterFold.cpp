#include "base/LetterFold.h"

namespace zv {

void FoldLetters(std::string_view text, TextEncoding encoding, std::string& out) {
    // No letter takes more than two bytes in its plain spelling, and every byte is at least one
    // letter: the folded text fits in twice the bytes. Written through a pointer, not appended
    // byte by byte: the song search folds the title of every line that may hold the query.
    out.resize(2 * text.size());
    char* to = out.data();
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            std::size_t length = 0;
            const std::string_view plain = PlainSpellingAt(text.substr(i), encoding, length);
            if (!plain.empty()) {
                for (char c : plain)
                    *to++ = FoldAscii(c);
                i += length;
                continue;
            }
        }
        *to++ = FoldAscii(text[i++]);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string FoldLetters(std::string_view text, TextEncoding encoding) {
    std::string out;
    FoldLetters(text, encoding, out);
    return out;
}

} // namespace zv
