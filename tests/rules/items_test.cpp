/*
 * Checks how comma- and line-separated text is split into items, how items and free text turn into
 * numbers, and how written items read back. An ItemReader is a cursor: text(), number(), int16()
 * and single() take the next item and move on, so the order of calls in a test is the order of
 * items in its text. The tests build their own readers and writers and share no state. Reading
 * past the end, or a whole number out of range, is expected to throw platform::FileError.
 */
#include "platform/file_error.h"
#include "platform/items.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::ItemReader;

namespace {

// Drains a reader into a list. atEnd() has to be asked before text(), because text() throws once
// the items are used up; for an empty text the loop never runs and the list is empty.
QStringList readAll(const QString &text)
{
    ItemReader reader(text, QStringLiteral("t.txt"));
    QStringList items;
    while (!reader.atEnd()) items << reader.text();
    return items;
}

} // namespace

TEST(ItemReader, SplitsItemsAsSettingsFilesAreWritten)
{
    struct Case {
        const char16_t *text;
        QStringList items;
    };
    // Line breaks may be CRLF, LF or CR, even mixed in one text. A break at the end adds no item
    // of its own, but a comma before it does: "a,\r\n" gives "a" and an empty item, while a line
    // of blanks gives nothing.
    const Case cases[] = {
        {u"a,b\r\nc", {"a", "b", "c"}},
        {u"a\nb\rc\r\n", {"a", "b", "c"}},
        {u"  a  ,\t b \r\n", {"a", "b"}},                         // blanks before and after
        {u"\"x, y\",z", {"x, y", "z"}},                           // a quoted item holds commas
        {u"\"  kept  \"", {"  kept  "}},                          // blanks inside quotes stay
        {u"\"q\"junk,next", {"q", "next"}},                       // text after the closing quote is dropped
        {u"\"open to the end", {"open to the end"}},              // an unclosed quote runs to the end
        {u"a,,b", {"a", "", "b"}},                                // an empty item between commas
        {u"t1,t2,,,\r\n1,2", {"t1", "t2", "", "", "", "1", "2"}}, // trailing commas give empty items
        {u"a,\r\n", {"a", ""}},
        {u"a\r\n\r\n   \r\nb\r\n\r\n", {"a", "b"}}, // empty lines are skipped
        {u"", {}},
        {u"先生,\"ことわざ２\"", {"先生", "ことわざ２"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readAll(QString::fromUtf16(c.text)), c.items) << QString::fromUtf16(c.text).toStdString();
}

TEST(ItemReader, ReadsNumbersAsDecimalWithZeroForText)
{
    struct Case {
        const char *item;
        double value;
    };
    // The whole item has to be a number once outer blanks and quotes are gone: " -3 " gives -3,
    // but "12abc" gives 0 and not 12. The item "," stands for an empty first item, which also
    // reads as 0.
    for (const Case &c :
         {Case{"12", 12}, Case{" -3 ", -3}, Case{"1.5", 1.5}, Case{"+7", 7}, Case{".5", 0.5}, Case{",", 0},
          Case{"abc", 0}, Case{"12abc", 0}, Case{"目標Time", 0}, Case{"\"40\"", 40}, Case{"1e3", 1000}}) {
        ItemReader reader(QString::fromUtf8(c.item), QStringLiteral("t.txt"));
        EXPECT_DOUBLE_EQ(reader.number(), c.value) << c.item;
    }
}

// Unlike an item read into a number, a text may go on after the number it begins with.
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    struct Case {
        const char16_t *text;
        double value;
    };
    // Blanks are skipped even between digits, so "1 2 3" gives 123. An exponent counts when digits
    // follow it: "1e3x" gives 1000, "1e+" stays 1. Full-width digits and the full-width space are
    // not accepted, so they end the number before it starts.
    const Case cases[] = {
        {u"01234市立", 1234},
        {u"-1234本校", -1234},
        {u"+1234本校", 1234},
        {u"12abc", 12},
        {u" 12", 12},
        {u"1 2 3", 123},
        {u"- 1 2x", -12},
        {u"\t1\n2", 12},
        {u"1.5本", 1.5},
        {u"-.5", -0.5},
        {u"1.2.3", 1.2},
        {u"12.", 12},
        {u"1e3x", 1000},
        {u"2E-1", 0.2},
        {u"1e", 1},
        {u"1e+", 1},
        {u"3ex", 3},
        {u"0e5", 0},
        {u"-0", 0},
        {u"+", 0},
        {u"-", 0},
        {u".", 0},
        {u"", 0},
        {u"本校", 0},
        {u"e5", 0},
        {u"１２", 0},
        {u"　12", 0},
        {u"+-1", 0},
        {u"1e-999", 0},
        {u"&H10", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(platform::leadingNumber(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    // A number too large for a double becomes an infinity of its sign, whereas one too small, such
    // as 1e-999 above, becomes 0.
    EXPECT_EQ(platform::leadingNumber(u"9e999"), HUGE_VAL);
    EXPECT_EQ(platform::leadingNumber(u"-9e999"), -HUGE_VAL);
}

TEST(ItemReader, RoundsWholeNumbersAndRejectsOverflow)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 32767 is the
    // largest value that fits, so 32768 throws instead of wrapping round to a negative number.
    ItemReader reader(QStringLiteral("2.5,3.5,-2.5,32767,32768"), QStringLiteral("t.txt"));
    EXPECT_EQ(reader.int16(), 2);
    EXPECT_EQ(reader.int16(), 4);
    EXPECT_EQ(reader.int16(), -2);
    EXPECT_EQ(reader.int16(), 32767);
    EXPECT_THROW(reader.int16(), platform::FileError);
}

// A single beyond the float range is an infinity of its sign, the largest float stays.
TEST(ItemReader, ReadsASingleBeyondItsRangeAsAnInfinity)
{
    ItemReader reader(QStringLiteral("1e40,-1e40,3.4028234e38,1.5"), QStringLiteral("t.txt"));
    EXPECT_EQ(reader.single(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reader.single(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reader.single(), std::numeric_limits<float>::max());
    EXPECT_EQ(reader.single(), 1.5f);
}

TEST(ItemReader, ReadingPastTheLastItemNamesFileAndLine)
{
    ItemReader reader(QStringLiteral("a,b\r\nc\r\n"), QStringLiteral("D:/data/共通データ.txt"));
    for (int i = 0; i < 3; ++i) reader.text();
    EXPECT_TRUE(reader.atEnd());
    try {
        reader.text();
        FAIL() << "read past the end";
    } catch (const platform::FileError &e) {
        EXPECT_EQ(e.path(), QStringLiteral("D:/data/共通データ.txt"));
        EXPECT_EQ(e.line(), 3);
        EXPECT_TRUE(e.message().contains(QStringLiteral("共通データ.txt")));
    }
}

TEST(ItemReader, ReportsTheLineOfEachItem)
{
    ItemReader reader(QStringLiteral("a\r\n\"multi\nline\",b\r\n\r\nc"), QStringLiteral("t.txt"));
    reader.text();
    EXPECT_EQ(reader.line(), 1);
    reader.text();
    EXPECT_EQ(reader.line(), 2);
    reader.text();
    EXPECT_EQ(reader.line(), 3);
    reader.text();
    EXPECT_EQ(reader.line(), 5);
}

TEST(ItemWriter, WritesTextsQuotedAndNumbersBareAndReadsBack)
{
    platform::ItemWriter writer;
    writer.text(QStringLiteral("01234市立第一中学校, 本校"));
    writer.number(4);
    writer.number(1.5);
    writer.endLine();
    writer.text(QStringLiteral("A:\\"));
    writer.endLine();
    // Texts are quoted even without a comma in them, a backslash is written as it is, and lines
    // end in CRLF. The comma inside the first text survives reading back because of its quotes.
    EXPECT_EQ(writer.result(), QStringLiteral("\"01234市立第一中学校, 本校\",4,1.5\r\n\"A:\\\"\r\n"));
    EXPECT_EQ(readAll(writer.result()), QStringList({"01234市立第一中学校, 本校", "4", "1.5", "A:\\"}));
}
