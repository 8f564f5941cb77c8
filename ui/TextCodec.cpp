/*
 * Converts between bytes and QString in two steps: an encoding is chosen, then Decode or Encode
 * applies it. The choice for list texts draws on files_, so SetFileEncodings belongs before the
 * first Show or Typed. Paths bypass files_ and follow the platform's rule instead.
 */
#include "ui/TextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <utility>

namespace zv {

namespace {

constexpr const char* kWindows1250 = "windows-1250";

} // namespace

void TextCodec::SetFileEncodings(std::vector<Encoding> encodings) {
    files_ = std::move(encodings);
}

TextCodec::Encoding TextCodec::FileEncoding(std::int32_t fileNumber) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. With two files, 0
    // and 1 are looked up, while -1 and 2 give Windows-1250.
    if (fileNumber < 0 || static_cast<std::size_t>(fileNumber) >= files_.size())
        return Encoding::Windows1250;
    return files_[static_cast<std::size_t>(fileNumber)];
}

QString TextCodec::Show(std::string_view bytes, std::int32_t fileNumber) const {
    return Decode(bytes, FileEncoding(fileNumber));
}

QString TextCodec::Show(std::string_view bytes) const {
    return Decode(bytes, ShownEncoding(files_, bytes));
}

std::string TextCodec::Typed(const QString& text, std::int32_t preferredFile) const {
    return Encode(text, TypedEncoding(files_, preferredFile));
}

QString TextCodec::Decode(std::string_view bytes, Encoding encoding) {
    QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (encoding == Encoding::Utf8)
        return QString::fromUtf8(view);
    // Opening the converter costs more than decoding a row's text, so one is kept.
    thread_local QStringDecoder decoder(kWindows1250, QStringConverter::Flag::Stateless);
    // Without a converter for the name, Latin-1 still yields one character per byte. Stateless
    // matters because the kept decoder serves many unrelated texts: nothing left from one call may
    // reach the next.
    if (!decoder.isValid())
        return QString::fromLatin1(view);
    return decoder.decode(view);
}

std::string TextCodec::Encode(const QString& text, Encoding encoding) {
    QByteArray bytes;
    if (encoding == Encoding::Utf8) {
        bytes = text.toUtf8();
    } else {
        QStringEncoder encoder(kWindows1250, QStringConverter::Flag::Stateless);
        bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
    }
    // The explicit length keeps any zero bytes inside the text.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string TextCodec::PathBytes(const QString& path) {
#ifdef _WIN32
    QByteArray bytes = path.toUtf8();
#else
    QByteArray bytes = QFile::encodeName(path);
#endif
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString TextCodec::PathText(std::string_view path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
#ifdef _WIN32
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

} // namespace zv
