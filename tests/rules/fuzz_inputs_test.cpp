// Random bytes where the program reads files it does not write itself. Under the sanitizers
// a crash or a read outside a buffer fails the run; the counts show each path was reached.
#include "platform/file_error.h"
#include "platform/items.h"
#include "platform/text_file.h"
#include "school/question_file.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <random>

using platform::FileError;

namespace {

constexpr int Iterations = 3000;
const QString FuzzName = QStringLiteral("fuzz.txt");

class Bytes {
public:
    explicit Bytes(unsigned seed) : m_rng(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    QByteArray random(int maxLength)
    {
        QByteArray out(below(maxLength + 1), Qt::Uninitialized);
        for (char &c : out) c = char(below(256));
        return out;
    }

    // Pieces the item syntax gives meaning to, so the reader gets past its first item.
    QByteArray itemSoup(int pieces)
    {
        static const QByteArray vocabulary[] = {
            ",", "\"", "\r\n", "\n",    "\r",    " ",           "\t",  "0",        "7",        "-",
            ".", "E",  "1e9",  "99999", "32768", "-2147483649", "abc", "\x82\xa0", "\x96\x7b", "\xb1",
        };
        QByteArray out;
        for (int i = 0; i < pieces; ++i)
            out += below(8) == 0 ? QByteArray(1, char(below(256))) : vocabulary[below(std::size(vocabulary))];
        return out;
    }

    // A stored question file, then a few bytes changed, dropped or cut off.
    QByteArray damagedQuestionFile()
    {
        QStringList lines;
        for (int n = below(4); n >= 0; --n) {
            QString plain = QString::number(below(9));
            for (int f = below(8); f > 0; --f) plain += u',' + QString(below(30), QChar(u'あ' + below(80)));
            lines.append(plain);
        }
        QByteArray bytes = platform::encodeCp932(encodeQuestionText(lines, FuzzName), FuzzName);
        for (int n = below(4); n > 0 && !bytes.isEmpty(); --n) {
            const int at = below(int(bytes.size()));
            switch (below(3)) {
            case 0:
                bytes[at] = char(below(256));
                break;
            case 1:
                bytes.remove(at, 1 + below(3));
                break;
            default:
                bytes.truncate(at);
                break;
            }
        }
        return bytes;
    }

private:
    std::mt19937 m_rng;
};

// Decodes, or returns false after checking that the refusal names the file.
bool decodes(const QByteArray &bytes, QString &text)
{
    try {
        text = platform::decodeCp932(bytes, FuzzName);
        return true;
    } catch (const FileError &e) {
        EXPECT_EQ(e.path(), FuzzName);
        EXPECT_GE(e.line(), 1);
        return false;
    }
}

} // namespace

TEST(FuzzInputs, TheItemReaderReadsOrRefusesRandomBytes)
{
    Bytes bytes(20240611);
    int itemsRead = 0, refusals = 0;
    for (int i = 0; i < Iterations; ++i) {
        QString text;
        if (!decodes(i % 2 ? bytes.random(64) : bytes.itemSoup(bytes.below(40)), text)) continue;
        platform::ItemReader reader(text, FuzzName);
        try {
            // Every item consumes at least one character or ends the text.
            for (int n = 0; n <= text.size() + 1 && !reader.atEnd(); ++n, ++itemsRead) {
                switch (n % 5) {
                case 0:
                    reader.text();
                    break;
                case 1:
                    reader.number();
                    break;
                case 2:
                    reader.int16();
                    break;
                case 3:
                    reader.int32();
                    break;
                default:
                    reader.single();
                    break;
                }
            }
            EXPECT_TRUE(reader.atEnd());
        } catch (const FileError &e) {
            ++refusals;
            EXPECT_EQ(e.path(), FuzzName);
            EXPECT_LE(e.line(), int(text.count(u'\n') + text.count(u'\r')) + 2);
        }
    }
    EXPECT_GT(itemsRead, Iterations);
    EXPECT_GT(refusals, 0);
}

TEST(FuzzInputs, TheQuestionDecoderReadsOrRefusesRandomBytes)
{
    Bytes bytes(7);
    int rowsRead = 0, refusals = 0;
    for (int i = 0; i < Iterations; ++i) {
        QString text;
        if (!decodes(i % 3 ? bytes.damagedQuestionFile() : bytes.random(300), text)) continue;
        try {
            const QList<QStringList> rows = decodeQuestionText(text, FuzzName);
            EXPECT_LE(rows.size(), QuestionRowLimit);
            for (const QStringList &fields : rows) {
                EXPECT_GE(fields.size(), 1);
                EXPECT_LE(fields.size(), QuestionColumnLimit);
            }
            rowsRead += int(rows.size());
        } catch (const FileError &e) {
            ++refusals;
            EXPECT_EQ(e.path(), FuzzName);
            EXPECT_GE(e.line(), 1);
        }
        // Any text comes back from the swaps, whatever its length.
        EXPECT_EQ(scrambleLine(unscrambleLine(text)), text);
    }
    EXPECT_GT(rowsRead, Iterations / 2);
    EXPECT_GT(refusals, 0);
}
