#pragma once
// Converts the list files' 8-bit texts for display and typed text back to bytes. The core keeps
// every text as the bytes read; only the window decodes them. A list file's encoding is the one the
// core finds in it (base/TextEncoding.h), so that the window shows a list as the search folds it.

#include "base/TextEncoding.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class TextCodec {
public:
    using Encoding = TextEncoding;

    // One encoding per list file, by file number.
    void SetFileEncodings(std::vector<Encoding> encodings);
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
    std::vector<Encoding> files_;
};

} // namespace zv
