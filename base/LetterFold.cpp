#include "base/LetterFold.h"

namespace zv {

void FoldLetters(std::string_view text, TextEncoding encoding, std::string& out) {
    out.clear();
    out.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            std::size_t length = 0;
            const std::string_view plain = PlainSpellingAt(text.substr(i), encoding, length);
            if (!plain.empty()) {
                for (char c : plain)
                    out += FoldAscii(c);
                i += length;
                continue;
            }
        }
        out += FoldAscii(text[i++]);
    }
}

std::string FoldLetters(std::string_view text, TextEncoding encoding) {
    std::string out;
    FoldLetters(text, encoding, out);
    return out;
}

} // namespace zv
