#pragma once
// How the bytes of a list file are to be read: Windows-1250 (the code page of Serbian Latin) unless
// they are valid UTF-8 holding some non-ASCII text. The window decodes a list's texts by it and the
// search folds them by it, so that both take a list the same way. Nothing here converts a text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class TextEncoding { Windows1250, Utf8 };

// Checks bytes for valid UTF-8 piece by piece, a sequence cut between two pieces included.
class Utf8Check {
public:
    void Add(std::string_view piece);
    // False once an invalid sequence was seen, or when the last piece ended inside a sequence.
    bool Valid() const { return valid_ && pending_ == 0; }
    bool SawNonAscii() const { return nonAscii_; }
    // True once an invalid sequence was seen: no further piece can make the bytes valid.
    bool Broken() const { return !valid_; }

private:
    bool valid_ = true;
    bool nonAscii_ = false;
    int pending_ = 0;          // continuation bytes still due
    unsigned char low_ = 0x80; // the range the next continuation byte must lie in
    unsigned char high_ = 0xBF;
};

// True when a byte of the text lies outside ASCII.
bool HasNonAscii(std::string_view text);

// True when the bytes are valid UTF-8 and at least one of them is outside ASCII.
bool IsUtf8Text(std::string_view bytes);

// The encoding of a whole file; Windows-1250 when it cannot be read.
TextEncoding DetectFileEncoding(const std::string& path);
std::vector<TextEncoding> DetectFileEncodings(const std::vector<std::string>& paths);

// The encoding in which a typed text is put into bytes: the one all the files share, else that of
// the preferred file (Windows-1250 when there is none).
TextEncoding TypedEncoding(const std::vector<TextEncoding>& files, std::int32_t preferredFile);

// The encoding of a text whose file is not known: the one all the files share, else judged from
// the bytes themselves.
TextEncoding ShownEncoding(const std::vector<TextEncoding>& files, std::string_view bytes);

} // namespace zv
