/*
 * Chooses between the two encodings by running bytes through a UTF-8 state machine. Add takes the
 * bytes in pieces and carries the count of continuation bytes due, and the range allowed for the
 * next one, from call to call. File detection feeds it 64 KB blocks and gives up at the first
 * invalid sequence. The choices for typed and shown texts start from such per-file results and
 * look further only when the files disagree or there are none.
 */
#include "base/TextEncoding.h"

#include "base/Platform.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace zv {

namespace {

// Whether all the files share one encoding, and which.
bool Uniform(const std::vector<TextEncoding>& files, TextEncoding& encoding) {
    // On false the caller's encoding stays untouched; an empty list counts as sharing nothing.
    if (files.empty())
        return false;
    for (TextEncoding e : files) {
        if (e != files.front())
            return false;
    }
    encoding = files.front();
    return true;
}

bool EightAscii(const unsigned char* at) {
    std::uint64_t word = 0;
    // The copy allows any alignment, and the mask tests the top bit of every byte, so byte order
    // does not matter.
    std::memcpy(&word, at, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

} // namespace

void Utf8Check::Add(std::string_view piece) {
    const auto* data = reinterpret_cast<const unsigned char*>(piece.data());
    const std::size_t size = piece.size();
    std::size_t i = 0;
    while (valid_ && i < size) {
        if (pending_ == 0) {
            // Lists are mostly ASCII: eight bytes at a time while they are.
            if (i + 8 <= size && EightAscii(data + i)) {
                i += 8;
                continue;
            }
            const unsigned char c = data[i++];
            if (c < 0x80)
                continue;
            nonAscii_ = true;
            // A two-byte letter whole in the piece, as most letters of Latin scripts are.
            if (c >= 0xC2 && c <= 0xDF && i < size && data[i] >= 0x80 && data[i] <= 0xBF) {
                ++i;
                continue;
            }
            low_ = 0x80;
            high_ = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                pending_ = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                pending_ = 2;
                if (c == 0xE0)
                    low_ = 0xA0; // no overlong forms
                if (c == 0xED)
                    high_ = 0x9F; // no surrogates
            } else if (c >= 0xF0 && c <= 0xF4) {
                pending_ = 3;
                // F0 80 to F0 8F would spell values below U+10000, which have shorter forms.
                if (c == 0xF0)
                    low_ = 0x90;
                if (c == 0xF4)
                    high_ = 0x8F; // nothing above U+10FFFF
            } else {
                // Stray continuation bytes, C0, C1 and F5 to FF end here.
                valid_ = false;
            }
            continue;
        }
        const unsigned char c = data[i++];
        if (c < low_ || c > high_) {
            valid_ = false;
            break;
        }
        // Only the first continuation byte has a narrowed range. E2 82 AC takes pending_ from 2 to
        // 1 to 0.
        low_ = 0x80;
        high_ = 0xBF;
        --pending_;
    }
}

bool HasNonAscii(std::string_view text) {
    for (char c : text) {
        // Where char is signed, such bytes are negative without the cast.
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

bool IsUtf8Text(std::string_view bytes) {
    Utf8Check check;
    check.Add(bytes);
    return check.Valid() && check.SawNonAscii();
}

TextEncoding DetectFileEncoding(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(path, "rb"), &std::fclose);
    if (!file)
        return TextEncoding::Windows1250;
    Utf8Check check;
    std::unique_ptr<char[]> piece(new char[1 << 16]);
    std::size_t got = 0;
    while ((got = std::fread(piece.get(), 1, 1 << 16, file.get())) > 0) {
        check.Add(std::string_view(piece.get(), got));
        // Valid() would not do here, as a good file may have a letter cut at the block's end.
        if (check.Broken())
            return TextEncoding::Windows1250;
    }
    // fread also returns 0 on an error; the part read so far must not decide.
    if (std::ferror(file.get()) != 0)
        return TextEncoding::Windows1250;
    return check.Valid() && check.SawNonAscii() ? TextEncoding::Utf8 : TextEncoding::Windows1250;
}

std::vector<TextEncoding> DetectFileEncodings(const std::vector<std::string>& paths) {
    std::vector<TextEncoding> found;
    found.reserve(paths.size());
    // Results keep the order of the paths, unreadable files included.
    for (const std::string& path : paths)
        found.push_back(DetectFileEncoding(path));
    return found;
}

TextEncoding TypedEncoding(const std::vector<TextEncoding>& files, std::int32_t preferredFile) {
    TextEncoding encoding = TextEncoding::Windows1250;
    if (Uniform(files, encoding))
        return encoding;
    if (preferredFile < 0 || static_cast<std::size_t>(preferredFile) >= files.size())
        return TextEncoding::Windows1250;
    return files[static_cast<std::size_t>(preferredFile)];
}

TextEncoding ShownEncoding(const std::vector<TextEncoding>& files, std::string_view bytes) {
    TextEncoding encoding = TextEncoding::Windows1250;
    if (Uniform(files, encoding))
        return encoding;
    return IsUtf8Text(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1250;
}

} // namespace zv
