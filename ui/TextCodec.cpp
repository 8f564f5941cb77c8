#include "ui/TextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <utility>

namespace zv {

namespace {

constexpr const char* kWindows1250 = "windows-1250";

bool HasNonAscii(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

bool TextCodec::IsUtf8Text(std::string_view bytes) {
    if (!HasNonAscii(bytes.data(), static_cast<qsizetype>(bytes.size())))
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

TextCodec::Encoding TextCodec::DetectFile(const std::string& path) {
    QFile file(PathText(path));
    if (!file.open(QIODevice::ReadOnly))
        return Encoding::Windows1250;
    // The decoder keeps a sequence cut at a piece boundary for the next piece.
    QStringDecoder decoder(QStringConverter::Utf8);
    bool nonAscii = false;
    QByteArray piece;
    while (!(piece = file.read(1 << 16)).isEmpty()) {
        nonAscii = nonAscii || HasNonAscii(piece.constData(), piece.size());
        QString ignored = decoder.decode(piece);
        if (decoder.hasError())
            return Encoding::Windows1250;
    }
    // A sequence left open at the end of the file is not valid either: a line end after it shows it.
    QString rest = decoder.decode(QByteArrayView("\n", 1));
    if (decoder.hasError())
        return Encoding::Windows1250;
    return nonAscii ? Encoding::Utf8 : Encoding::Windows1250;
}

void TextCodec::SetFileEncodings(std::vector<Encoding> encodings) {
    files_ = std::move(encodings);
}

void TextCodec::DetectFiles(const std::vector<std::string>& paths) {
    std::vector<Encoding> found;
    found.reserve(paths.size());
    for (const std::string& path : paths)
        found.push_back(DetectFile(path));
    files_ = std::move(found);
}

TextCodec::Encoding TextCodec::FileEncoding(std::int32_t fileNumber) const {
    if (fileNumber < 0 || static_cast<std::size_t>(fileNumber) >= files_.size())
        return Encoding::Windows1250;
    return files_[static_cast<std::size_t>(fileNumber)];
}

bool TextCodec::Uniform(Encoding& encoding) const {
    if (files_.empty())
        return false;
    for (Encoding e : files_) {
        if (e != files_.front())
            return false;
    }
    encoding = files_.front();
    return true;
}

QString TextCodec::Show(std::string_view bytes, std::int32_t fileNumber) const {
    return Decode(bytes, FileEncoding(fileNumber));
}

QString TextCodec::Show(std::string_view bytes) const {
    Encoding encoding = Encoding::Windows1250;
    if (!Uniform(encoding))
        encoding = IsUtf8Text(bytes) ? Encoding::Utf8 : Encoding::Windows1250;
    return Decode(bytes, encoding);
}

std::string TextCodec::Typed(const QString& text, std::int32_t preferredFile) const {
    Encoding encoding = Encoding::Windows1250;
    if (!Uniform(encoding))
        encoding = FileEncoding(preferredFile);
    return Encode(text, encoding);
}

QString TextCodec::Decode(std::string_view bytes, Encoding encoding) {
    QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (encoding == Encoding::Utf8)
        return QString::fromUtf8(view);
    // Opening the converter costs more than decoding a row's text, so one is kept.
    thread_local QStringDecoder decoder(kWindows1250, QStringConverter::Flag::Stateless);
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
