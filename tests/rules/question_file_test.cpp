/*
 * Checks the writing and reading of the scrambled question file. Encoding adds an end marker and
 * filler to a plain line and swaps its characters; the text is then stored as CP932. Reading
 * undoes this, cuts each line at its first marker and at the commas, and fills a QuestionTable.
 * Tests that need real files write them into a QuestionFolder, hand over the csv name and let the
 * reader find the companion beside it. Faults come as FileError with path and line, and
 * questionsCommand reports them by message and exit code.
 */
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "school/question_file.h"
#include "tools/kotowaza_data/commands.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using platform::FileError;

namespace {

const QString plainOfTheRoundTrip = QStringLiteral("1,あ,か,ＡＢＣ,ＤＥＦ,ＧＨＩＪ");

// A folder with the question file of a program folder; csvPath() is the name the program hands over.
class QuestionFolder {
public:
    QString csvPath() const { return m_dir.filePath(QStringLiteral("ことわざ２.csv")); }
    QString companionPath() const { return m_dir.filePath(QStringLiteral("ことわざ２vv.ccc")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        // A failed ASSERT returns only from this helper; the test that called it goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void writeCompanion(const QByteArray &bytes) const
    {
        writeBytes(QStringLiteral("ことわざ２vv.ccc"), bytes);
    }
    void writeStoredLines(const QStringList &plainLines) const
    {
        // The text becomes CP932 after scrambling, so the swaps work on characters and not on
        // bytes.
        writeCompanion(platform::encodeCp932(encodeQuestionText(plainLines, QStringLiteral("test")), "test"));
    }

private:
    QTemporaryDir m_dir;
};

// Tables whose pair 1 is (a, b) and whose other pairs are all position 0, which is skipped.
struct OnePairTables {
    std::string first = std::string(SwapTableDigits, '0');
    std::string second = std::string(SwapTableDigits, '0');
    OnePairTables(int a, int b)
    {
        // Pair 1 takes digits 2 and 3 of a table. Adding 100 and dropping the first digit pads
        // with a zero: 7 becomes 107 and then 07. Positions must lie between 0 and 99 to come out
        // right.
        first.replace(2, 2, std::to_string(100 + a).substr(1));
        second.replace(2, 2, std::to_string(100 + b).substr(1));
    }
    SwapTables tables() const { return {first, second}; }
};

QString lineOfDistinctCharacters(int length)
{
    QString line;
    // Consecutive code points, so no character occurs twice and each one shows where it was moved.
    for (int i = 0; i < length; ++i) line += QChar(u'一' + i);
    return line;
}

void expectFileError(const std::function<void()> &run, const QString &path, int line)
{
    try {
        run();
        ADD_FAILURE() << "no error for " << path.toStdString() << " line " << line;
    } catch (const FileError &e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.line(), line) << e.problem().toStdString();
    }
}

} // namespace

TEST(QuestionFile, SwapEntriesAreTwoDigitNumbers)
{
    const std::string table = "07" + std::string("99") + std::string(SwapTableDigits - 4, '0');
    EXPECT_EQ(swapEntry(table, 0), 7);
    EXPECT_EQ(swapEntry(table, 1), 99);
    // Entry n is made of digits 2n and 2n + 1, so entry 197 reads digits 394 and 395.
    EXPECT_EQ(swapEntry(table, 197), 0);
}

TEST(QuestionFile, TheStoredFormOfThePlainLineReadsBack)
{
    const QString stored = encodeQuestionLine(plainOfTheRoundTrip);
    // The plain line is shorter than the minimum, so marker and filler bring it to exactly that
    // length.
    EXPECT_EQ(stored.size(), QuestionLineMinLength);
    EXPECT_NE(stored.left(plainOfTheRoundTrip.size()), plainOfTheRoundTrip);
    EXPECT_TRUE(unscrambleLine(stored).startsWith(plainOfTheRoundTrip + QuestionEndMarker.toString()));

    QuestionFolder folder;
    folder.writeStoredLines({plainOfTheRoundTrip});
    QuestionTable table;
    readQuestionFile(folder.csvPath(), table);
    EXPECT_EQ(table.QuestionRowCount, 1);
    const QStringList expected{"1", "あ", "か", "ＡＢＣ", "ＤＥＦ", "ＧＨＩＪ"};
    for (int column = 1; column <= 6; ++column)
        EXPECT_EQ(table.cell(1, column), expected[column - 1]) << column;
    // In turn: a field the line did not have, a row not filled, row 0, column 0, and a row past
    // the 1000 that a file may have. The result is an empty string each time, not an error.
    const std::pair<int, int> emptyCells[] = {{1, 7}, {2, 1}, {0, 1}, {1, 0}, {1001, 1}};
    for (auto [row, column] : emptyCells)
        EXPECT_EQ(table.cell(row, column), QString()) << row << "," << column;
}

TEST(QuestionFile, EveryLineLengthComesBackExactly)
{
    // Shorter lines than we write skip the pairs that do not fit, in both directions.
    for (int length = 0; length <= QuestionLineMinLength + 3; ++length) {
        const QString line = lineOfDistinctCharacters(length);
        const QString stored = scrambleLine(line);
        EXPECT_EQ(unscrambleLine(stored), line) << length;
        // Equal sorted strings show that scrambling only moves characters about and neither
        // replaces nor adds any.
        QString sortedLine = line, sortedStored = stored;
        std::sort(sortedLine.begin(), sortedLine.end());
        std::sort(sortedStored.begin(), sortedStored.end());
        EXPECT_EQ(sortedStored, sortedLine) << length;
    }
    // Our tables move every position of a full line.
    const QString full = lineOfDistinctCharacters(QuestionLineMinLength);
    const QString stored = scrambleLine(full);
    for (int i = 0; i < QuestionLineMinLength; ++i) EXPECT_NE(stored[i], full[i]) << i + 1;
}

TEST(QuestionFile, SwapPairsOutsideTheLineOrEqualLeaveItAlone)
{
    struct Case {
        int a, b;
        const char16_t *expected;
    };
    // Positions count from 1, and both must lie inside the line: with six characters, 6 and 1 swap
    // the ends, while 3 and 7 do nothing. The first may be the greater one.
    const Case cases[] = {
        {2, 2, u"abcdef"},                                         // an equal pair
        {1, 3, u"cbadef"},   {6, 1, u"fbcdea"}, {0, 3, u"abcdef"}, // position 0
        {3, 7, u"abcdef"},                                         // beyond the end
        {99, 98, u"abcdef"},
    };
    for (const Case &c : cases) {
        const OnePairTables t(c.a, c.b);
        EXPECT_EQ(scrambleLine(QStringLiteral("abcdef"), t.tables()), QString::fromUtf16(c.expected))
            << c.a << "," << c.b;
        EXPECT_EQ(unscrambleLine(QString::fromUtf16(c.expected), t.tables()), QStringLiteral("abcdef"));
    }
}

TEST(QuestionFile, FieldsAreSplitAtEveryCommaBeforeTheMarker)
{
    struct Case {
        QString plain;
        QStringList fields;
    };
    const Case cases[] = {
        {"2,a,b,c,d,", {"2", "a", "b", "c", "d", ""}},        {"ひとつ", {"ひとつ"}}, {",", {"", ""}},
        {"／ｅｎｄ,ｅｎｄ／", {"／ｅｎｄ", "ｅｎｄ／"}},      // pieces of a marker are text
        {QString(80, u'x') + ",y", {QString(80, u'x'), "y"}}, // longer than the filled length
    };
    for (const Case &c : cases) {
        const QList<QStringList> rows = decodeQuestionText(encodeQuestionLine(c.plain) + "\r\n", "t");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0], c.fields) << c.plain.toStdString();
    }
    // Filler and anything else after the first marker is dropped.
    const QString twoMarkers = scrambleLine(QStringLiteral("a,b／ｅｎｄ／c,d／ｅｎｄ／") + QString(90, u'z'));
    // scrambleLine is called directly so that the line can hold two markers: a and b come back,
    // while c, d and the filler are dropped.
    EXPECT_EQ(decodeQuestionText(twoMarkers, "t"), QList<QStringList>{QStringList({"a", "b"})});
}

TEST(QuestionFile, LinesEndAtCrLfLfOrCr)
{
    const QString a = encodeQuestionLine("1,a"), b = encodeQuestionLine("2,b");
    // The second text has no line end after its last line, which still counts; a closing line end
    // does not open an empty line.
    for (const QString &text : QStringList{a + "\r\n" + b + "\r\n", a + "\n" + b, a + "\r" + b + "\r"})
        EXPECT_EQ(decodeQuestionText(text, "t"), (QList<QStringList>{{"1", "a"}, {"2", "b"}}));
    EXPECT_TRUE(decodeQuestionText(QString(), "t").isEmpty());
}

TEST(QuestionFile, FaultsNameTheFileAndTheLine)
{
    const QByteArray good = platform::encodeCp932(encodeQuestionLine("1,a,b,c,d,e") + "\r\n", "t");
    // 99 commas separate 100 fields, the most a line may have; 100 commas make 101.
    const QByteArray hundredFields =
        platform::encodeCp932(encodeQuestionLine(QString(99, u',')) + "\r\n", "t");
    const QByteArray tooManyFields =
        platform::encodeCp932(encodeQuestionLine(QString(100, u',')) + "\r\n", "t");
    const QByteArray noMarker = platform::encodeCp932(scrambleLine(QString(99, u'x')) + "\r\n", "t");
    struct Case {
        QByteArray bytes;
        int line; // 0: the file is fine
    };
    // The limit is 1000 lines, so the first one too many, 1001, is named. In the last case 0x82
    // begins a two-byte character, and a carriage return cannot be its second byte.
    const Case cases[] = {
        {good.repeated(1000), 0},           {good.repeated(1001), 1001},
        {good + hundredFields, 0},          {good + tooManyFields, 2},
        {good + good + noMarker + good, 3}, {good + "\r\n" + good, 2}, // an empty line has no marker either
        {good + QByteArray("\x82\r\n"), 2},                            // not CP932
    };
    for (const Case &c : cases) {
        QuestionFolder folder;
        folder.writeCompanion(c.bytes);
        QuestionTable table;
        if (c.line == 0)
            EXPECT_NO_THROW(readQuestionFile(folder.csvPath(), table));
        else
            expectFileError([&] { readQuestionFile(folder.csvPath(), table); }, folder.companionPath(),
                            c.line);
    }
    QuestionFolder empty;
    QuestionTable table;
    expectFileError([&] { readQuestionFile(empty.csvPath(), table); }, empty.companionPath(), 0);
}

TEST(QuestionFile, EarlierContentsBeyondTheNewLinesStay)
{
    QuestionFolder folder;
    QuestionTable table;
    folder.writeStoredLines({"1,a,b,c,d,e,f7,g8", "1,h,i,j,k,l", "2,m,n,o,p,q"});
    readQuestionFile(folder.csvPath(), table);
    folder.writeStoredLines({"3,A,B,C,D,E", "4"});
    readQuestionFile(folder.csvPath(), table);

    // The second file has two lines. Row 1 gets six new fields and keeps its seventh, row 2 gets
    // one and keeps the rest, and row 3 is untouched although the count is now 2. Code that walks
    // the table must therefore stop at QuestionRowCount and not at the first empty cell.
    EXPECT_EQ(table.QuestionRowCount, 2);
    EXPECT_EQ(table.cell(1, 6), "E");
    EXPECT_EQ(table.cell(1, 7), "f7");
    EXPECT_EQ(table.cell(2, 1), "4");
    EXPECT_EQ(table.cell(2, 2), "h");
    EXPECT_EQ(table.cell(3, 1), "2");

    // A refused file changes nothing.
    folder.writeCompanion(QByteArray("\x82", 1));
    // The file has to be decoded in full before a row is written, or a fault in it would leave the
    // table half changed.
    EXPECT_THROW(readQuestionFile(folder.csvPath(), table), FileError);
    EXPECT_EQ(table.QuestionRowCount, 2);
    EXPECT_EQ(table.cell(1, 2), "A");
}

TEST(QuestionFile, TheProgramsTableIsFilledFromTheCompanion)
{
    QuestionFolder folder;
    folder.writeStoredLines({plainOfTheRoundTrip, "2,a,b,c,d,"});
    // This table is shared by the whole process and a reading leaves old rows in it, so it is
    // emptied first.
    questionTable() = QuestionTable();
    readQuestionFile(folder.csvPath());
    EXPECT_EQ(questionTable().QuestionRowCount, 2);
    EXPECT_EQ(questionTable().cell(2, 5), "d");
}

TEST(QuestionFile, TheCompanionNameIsCutAtTheFileNamesFirstDot)
{
    struct Case {
        QString csv, companion;
    };
    // Only dots in the file name count, not those in its folders. a.b.csv is cut to a before
    // vv.ccc is added, and a name without a dot is kept whole.
    const Case cases[] = {
        {"/srv/drill2.0/kotowaza/ことわざ２.csv", "/srv/drill2.0/kotowaza/ことわざ２vv.ccc"},
        {"ことわざ２.csv", "ことわざ２vv.ccc"},
        {"/p/a.b.csv", "/p/avv.ccc"},
        {"/p.q/noext", "/p.q/noextvv.ccc"},
    };
    for (const Case &c : cases) EXPECT_EQ(questionCompanionPath(c.csv), c.companion) << c.csv.toStdString();
}

TEST(QuestionFile, TheEncoderRefusesWhatTheReaderWouldRefuse)
{
    struct Case {
        QStringList lines;
        int line;
    };
    const QString good = QStringLiteral("1,a,b,c,d,e");
    // A line that ends in ／ｅｎｄ is refused because the marker follows it: ／ｅｎｄ／ｅｎｄ／ has its first
    // marker four characters too early, and the field would read back as a alone. A carriage
    // return would split the line in two on reading.
    const Case cases[] = {
        {{good, "1,a／ｅｎｄ／b"}, 2},
        {{"1,a／ｅｎｄ", good}, 1}, // would join the marker into an earlier
                                    // one
        {{good, good, ""}, 3},
        {{QString(100, u',')}, 1},
        {{good, "1,😀"}, 2},
        {{good, "1,a\rb"}, 2},
        {QStringList(1001, good), 1001},
    };
    for (const Case &c : cases)
        expectFileError([&] { encodeQuestionText(c.lines, "plain.csv"); }, "plain.csv", c.line);

    const QStringList lines{good, QString(99, u','), "ＡＢＣ,〜"};
    const QString text = encodeQuestionText(lines, "plain.csv");
    EXPECT_EQ(text.count("\r\n"), 3);
    EXPECT_TRUE(text.endsWith("\r\n"));
    const QList<QStringList> rows = decodeQuestionText(text, "t");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].join(u','), good);
    EXPECT_EQ(rows[1].size(), 100);
    EXPECT_EQ(rows[2].join(u','), "ＡＢＣ,〜");
}

TEST(QuestionsCommand, EncodesAPlainCsvAndDecodesItBack)
{
    QuestionFolder folder;
    const QString plain = folder.path("plain.csv");
    // The plain file begins with a UTF-8 byte order mark and ends its lines with CR LF. The mark
    // must not get into the first field, and decode prints without it and with plain line feeds.
    folder.writeBytes("plain.csv",
                      "\xEF\xBB\xBF" +
                          QStringLiteral("1,い,ぼ,犬も歩けば,棒に当たる,説明\r\n2,a,b,c,d,\r\n").toUtf8());
    ASSERT_EQ(questionsCommand({"encode", plain, folder.companionPath()}), 0);

    QuestionTable table;
    readQuestionFile(folder.csvPath(), table);
    EXPECT_EQ(table.QuestionRowCount, 2);
    EXPECT_EQ(table.cell(1, 4), "犬も歩けば");

    testing::internal::CaptureStdout();
    EXPECT_EQ(questionsCommand({"decode", folder.companionPath()}), 0);
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
              QStringLiteral("1,い,ぼ,犬も歩けば,棒に当たる,説明\n2,a,b,c,d,\n"));
}

TEST(QuestionsCommand, ErrorsNameTheFileAndLine)
{
    QuestionFolder folder;
    folder.writeBytes("bad.csv", "1,a\n" + QByteArray(100, ',') + "\n");
    folder.writeBytes("notutf8.csv", "1,a\n1,\xff\n");
    folder.writeBytes("good.csv", "1,a,b,c,d,e\n");
    folder.writeBytes("bad.ccc", "not a question file");
    // 1: what the file holds is refused; 2: the command line is wrong, or a file cannot be
    // read or written at all.
    struct Case {
        QStringList arguments;
        int exitCode;
        QString inMessage;
    };
    const Case cases[] = {
        {{"encode", folder.path("missing.csv"), folder.path("out")}, 2, folder.path("missing.csv")},
        {{"encode", folder.path("bad.csv"), folder.path("out")}, 1, "2 行目"},
        {{"encode", folder.path("notutf8.csv"), folder.path("out")}, 1, "2 行目"},
        {{"encode", folder.path("good.csv"), folder.path("nowhere/out")}, 2, folder.path("nowhere")},
        {{"decode", folder.path("missing.ccc")}, 2, folder.path("missing.ccc")},
        {{"decode", folder.path("bad.ccc")}, 1, "bad.ccc"},
        {{"encode", folder.path("bad.csv")}, 2, "usage"},
        {{"encode", "--out", folder.path("bad.csv"), folder.path("out")}, 2, "usage"},
        {{"decode"}, 2, "usage"},
        {{"unknown"}, 2, "usage"},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(questionsCommand(c.arguments), c.exitCode) << c.arguments.join(' ').toStdString();
        const QString message = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(message.contains(c.inMessage)) << message.toStdString();
    }
    // None of the failed commands may leave an output file, not even those refused only at their
    // second line.
    EXPECT_FALSE(QFile::exists(folder.path("out")));
}

TEST(QuestionsCommand, EveryCommandHasHelp)
{
    for (const QStringList &arguments :
         QList<QStringList>{{"--help"}, {"encode", "--help"}, {"decode", "--help"}}) {
        // Help that was asked for goes to stdout with exit code 0, while the usage after a mistake
        // goes to stderr with 2.
        testing::internal::CaptureStdout();
        EXPECT_EQ(questionsCommand(arguments), 0);
        const std::string help = testing::internal::GetCapturedStdout();
        EXPECT_NE(help.find("usage"), std::string::npos) << arguments.join(' ').toStdString();
        EXPECT_NE(help.find("Exit codes: 0 done; 1 input refused"), std::string::npos) << help;
    }
}
