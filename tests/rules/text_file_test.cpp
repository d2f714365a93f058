/*
 * Checks the conversion between CP932 bytes and QString, first in memory and then through files,
 * and the trimming of spaces around names. Most tests walk a table of inputs and expected results.
 * Text that cannot be converted must raise a FileError, which for bad bytes carries the path
 * handed in and a line number counted from 1.
 */
#include "platform/file_error.h"
#include "platform/spaces.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(Cp932, DecodesTheWindowsRepertoire)
{
    struct Case {
        QByteArray bytes;
        const char16_t *text;
    };
    const Case cases[] = {
        {QByteArray("abc,\\"), u"abc,\\"}, // 0x5C stays a backslash for folder names
        {QByteArray("\x82\xb1\x82\xc6", 4), u"こと"},
        {QByteArray("\x87\x40\x87\x54", 4), u"①Ⅰ"},   // NEC row 13
        {QByteArray("\x81\x60\x81\x7c", 4), u"～－"}, // the characters CP932 really holds
        {QByteArray("\xb1\xdd", 2), u"ｱﾝ"},           // half-width katakana
        {QByteArray("\xed\x40", 2), u"纊"},           // NEC-selected IBM extension
    };
    for (const Case &c : cases) EXPECT_EQ(decodeCp932(c.bytes, "t.txt"), QString::fromUtf16(c.text));
}

TEST(Cp932, InvalidBytesNameFileAndLine)
{
    struct Case {
        QByteArray bytes;
        int line;
    };
    const Case cases[] = {
        {QByteArray("ok\r\nok\r\n\x82\r\n", 9), 3}, // a lead byte without its trail byte
        {QByteArray("\x80", 1), 1},                 // undefined single byte
        {QByteArray("a\n\xff", 3), 2},
    };
    for (const Case &c : cases) {
        try {
            decodeCp932(c.bytes, QStringLiteral("名簿.txt"));
            // Reached only when decoding did not throw, so accepted bad input fails the test
            // instead of passing silently.
            ADD_FAILURE() << "accepted " << c.bytes.toHex().toStdString();
        } catch (const FileError &e) {
            EXPECT_EQ(e.path(), QStringLiteral("名簿.txt"));
            EXPECT_EQ(e.line(), c.line) << c.bytes.toHex().toStdString();
        }
    }
}

TEST(Cp932, EncodesLookAlikesToWhatCp932Holds)
{
    // The wave dash and the minus sign become 0x8160 and 0x817C, which decode to the full-width
    // tilde and hyphen-minus. Encoding and decoding again therefore changes these characters.
    EXPECT_EQ(encodeCp932(QStringLiteral("〜−①"), "t.txt"), QByteArray("\x81\x60\x81\x7c\x87\x40", 6));
    // A character without a CP932 code must throw; a substitute character would damage the file
    // unnoticed.
    EXPECT_THROW(encodeCp932(QStringLiteral("😀"), "t.txt"), FileError);
}

TEST(Cp932, FilesRoundTripAndMissingFilesAreNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("共通データ.txt"));
    EXPECT_THROW(readCp932File(path, 64), FileError);

    writeCp932FileAtomically(path, QStringLiteral("4,\"本校\"\r\n"));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The raw bytes are compared as well, because a mistake shared by writer and reader would
    // cancel out in the round trip. They also show that CR LF is written unchanged.
    EXPECT_EQ(raw.readAll(), QByteArray("4,\"\x96\x7b\x8d\x5a\"\r\n"));
    EXPECT_EQ(readCp932File(path, 64), QStringLiteral("4,\"本校\"\r\n"));

    // Rewriting replaces the whole file and leaves no temporary file behind.
    writeCp932FileAtomically(path, QStringLiteral("5"));
    EXPECT_EQ(readCp932File(path, 64), QStringLiteral("5"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(Spaces, OnlyHalfWidthSpacesAreTrimmed)
{
    struct Case {
        const char16_t *text, *trimmed, *trailingTrimmed;
    };
    const Case cases[] = {
        {u"  青木 陽翔   ", u"青木 陽翔", u"  青木 陽翔"},
        {u"先生                  ", u"先生", u"先生"}, // a roster name held at 20 characters
        {u"　花子　", u"　花子　", u"　花子　"},       // full-width spaces belong to the name
        {u" 花子　 ", u"花子　", u" 花子　"},
        {u"\t花子\r\n", u"\t花子\r\n", u"\t花子\r\n"}, // so do tabs and line breaks
        {u"   ", u"", u""},
        {u"", u"", u""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(trimSpaces(text), QString::fromUtf16(c.trimmed)) << text.toStdString();
        // The overload for QStringView has to give the same result as the one for QString.
        EXPECT_EQ(trimSpaces(QStringView(text)), QString::fromUtf16(c.trimmed)) << text.toStdString();
        EXPECT_EQ(trimTrailingSpaces(text), QString::fromUtf16(c.trailingTrimmed)) << text.toStdString();
    }
}
