#pragma once
// Converts the list files' 8-bit texts for display and typed text back to bytes. The core keeps
// every text as the bytes read; only the window decodes them. A list file is taken as Windows-1250
// (the code page of Serbian Latin) unless its bytes are valid UTF-8 holding some non-ASCII text.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class TextCodec {
public:
    enum class Encoding { Windows1250, Utf8 };

    // True when the bytes are valid UTF-8 and at least one of them is outside ASCII.
    static bool IsUtf8Text(std::string_view bytes);
    // The encoding of a whole file, read in pieces; Windows-1250 when it cannot be read.
    static Encoding DetectFile(const std::string& path);

    // One encoding per list file, by file number.
    void SetFileEncodings(std::vector<Encoding> encodings);
    // Detects the encoding of each file, in file-number order.
    void DetectFiles(const std::vector<std::string>& paths);
    Encoding FileEncoding(std::int32_t fileNumber) const;

    // Text of a known list file.
    QString Show(std::string_view bytes, std::int32_t fileNumber) const;
    // Text whose list file is not known (song-search rows, selection entries, personal data): the
    // catalogue's encoding when all files share one, else judged from the bytes themselves.
    QString Show(std::string_view bytes) const;
    // Typed text in the catalogue's encoding; when the files differ, in that of preferredFile.
    std::string Typed(const QString& text, std::int32_t preferredFile = -1) const;

    static QString Decode(std::string_view bytes, Encoding encoding);
    static std::string Encode(const QString& text, Encoding encoding);
    // A path as the core takes it (the file system's bytes; UTF-8 on Windows), and back.
    static std::string PathBytes(const QString& path);
    static QString PathText(std::string_view path);

private:
    // The encoding shared by all files, or nothing when they differ or none is known.
    bool Uniform(Encoding& encoding) const;

    std::vector<Encoding> files_;
};

} // namespace zv
