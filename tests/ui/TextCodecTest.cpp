// The decoding of list-file bytes for display and the encoding of typed text.

#include "ui/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace zv {

class TextCodecTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    std::string WriteFile(const char* name, const QByteArray& bytes) {
        QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return QFile::encodeName(path).toStdString();
    }

private Q_SLOTS:
    void serbianLettersInBothEncodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        const QString letters = QStringLiteral(u"č ć š ž đ Č Ć Š Ž Đ");
        QTest::newRow("windows-1250") << QByteArray("\xE8 \xE6 \x9A \x9E \xF0 \xC8 \xC6 \x8A \x8E \xD0")
                                      << static_cast<int>(TextCodec::Encoding::Windows1250) << letters;
        QTest::newRow("utf-8") << letters.toUtf8() << static_cast<int>(TextCodec::Encoding::Utf8) << letters;
        QTest::newRow("ascii") << QByteArray("Ana i Bora")
                               << static_cast<int>(TextCodec::Encoding::Windows1250)
                               << QStringLiteral("Ana i Bora");
    }
    void serbianLettersInBothEncodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        auto e = static_cast<TextCodec::Encoding>(encoding);
        QCOMPARE(TextCodec::Decode(bytes.toStdString(), e), text);
        // Typed text goes back to exactly the bytes of the file.
        QCOMPARE(QByteArray::fromStdString(TextCodec::Encode(text, e)), bytes);
    }

    void utf8TextNeedsValidBytesAndSomethingBeyondAscii_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ascii only") << QByteArray("Bora") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("utf-8 letters") << QByteArray("\xC4\x8C"
                                                     "eda")
                                       << true;
        QTest::newRow("windows-1250 letters") << QByteArray("\xC8"
                                                            "eda \x8E")
                                              << false;
        QTest::newRow("cut sequence at the end") << QByteArray("Ce\xC4") << false;
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << false;
    }
    void utf8TextNeedsValidBytesAndSomethingBeyondAscii() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(IsUtf8Text(bytes.toStdString()), utf8);
    }

    void wholeFilesAreJudgedAcrossPieceBoundaries() {
        using E = TextCodec::Encoding;
        QCOMPARE(DetectFileEncoding(WriteFile("ascii.lst", "Ana;Bora\r\n")), E::Windows1250);
        QCOMPARE(DetectFileEncoding(WriteFile("cp.lst", "\xD0or\xF0"
                                                        "e\r\n")),
                 E::Windows1250);
        QCOMPARE(DetectFileEncoding(WriteFile("utf.lst", "\xC4\x90or\xC4\x91"
                                                         "e\r\n")),
                 E::Utf8);
        // A two-byte letter split by the reader's 64 KiB pieces is still one valid letter.
        QByteArray big(65535, 'a');
        big += "\xC5\xA1"
               "b\r\n";
        QCOMPARE(DetectFileEncoding(WriteFile("split.lst", big)), E::Utf8);
        // A file that ends inside a letter is not UTF-8.
        QCOMPARE(DetectFileEncoding(WriteFile("cut.lst", "ok \xC5\xA1 \xC5")), E::Windows1250);
        // One invalid byte far into an otherwise UTF-8 file decides it.
        QByteArray late = QByteArray("\xC5\xA1") + QByteArray(200000, 'x') + QByteArray("\x9A");
        QCOMPARE(DetectFileEncoding(WriteFile("late.lst", late)), E::Windows1250);
        QCOMPARE(DetectFileEncoding(dir_.filePath(QStringLiteral("missing.lst")).toStdString()),
                 E::Windows1250);
    }

    void eachFileIsShownInItsOwnEncoding() {
        TextCodec codec;
        codec.SetFileEncodings({TextCodec::Encoding::Windows1250, TextCodec::Encoding::Utf8});
        QCOMPARE(codec.Show("\x8A", 0), QStringLiteral(u"Š"));
        QCOMPARE(codec.Show("\xC5\xA0", 1), QStringLiteral(u"Š"));
        // Texts of no known file in a mixed catalogue are judged by their own bytes.
        QCOMPARE(codec.Show("\xC5\xA0"), QStringLiteral(u"Š"));
        QCOMPARE(codec.Show("\x8A"), QStringLiteral(u"Š"));
        // Typed text takes the encoding of the file named.
        QCOMPARE(codec.Typed(QStringLiteral(u"ž"), 0), std::string("\x9E"));
        QCOMPARE(codec.Typed(QStringLiteral(u"ž"), 1), std::string("\xC5\xBE"));
    }

    void aUniformCatalogueDecidesForTextsOfNoKnownFile() {
        TextCodec codec;
        codec.SetFileEncodings({TextCodec::Encoding::Windows1250, TextCodec::Encoding::Windows1250});
        // "ČŠ" in Windows-1250 happens to be valid UTF-8; the catalogue says what it is.
        QCOMPARE(codec.Show("\xC8\x8A"), QStringLiteral(u"ČŠ"));
        QCOMPARE(codec.Typed(QStringLiteral(u"đ"), 1), std::string("\xF0"));
        codec.SetFileEncodings({TextCodec::Encoding::Utf8});
        QCOMPARE(codec.Show("\xC4\x91"), QStringLiteral(u"đ"));
        QCOMPARE(codec.Typed(QStringLiteral(u"đ")), std::string("\xC4\x91"));
    }
};

} // namespace zv

QTEST_GUILESS_MAIN(zv::TextCodecTest)
#include "TextCodecTest.moc"
