#include "teacher/record_list.h"

#include "platform/file_error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ListedRecord listed(qint32 number, const QString &site)
{
    return {number, attemptRecord(QDateTime(QDate(2026, 12, 14), QTime(9, 30)), 1, 2, 20, site)};
}

// Places a text takes in a font of fixed pitch: two for a full-width character.
int places(QStringView text)
{
    int n = 0;
    for (QChar c : text) n += c.unicode() < 0x100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
    return n;
}

// The place at which a piece of a text starts, or ends.
int startOf(const QString &text, const QString &piece)
{
    return places(QStringView(text).left(text.indexOf(piece)));
}
int endOf(const QString &text, const QString &piece)
{
    return startOf(text, piece) + places(piece);
}

} // namespace

// Each title of the heading stands over its field: numbers and times over their ends,
// texts over their starts.
TEST(RecordList, TheHeadingNamesTheFieldsAboveThem)
{
    for (const int width : {4, 5}) {
        RecordListContext context;
        context.numberWidth = width;
        context.roster.names[12] = QStringLiteral("山田 花子");
        context.roster.gradeLabels[12] = QStringLiteral("小３");
        const QString line = recordListLine(
            {123, attemptRecord(QDateTime(QDate(2026, 12, 14), QTime(9, 30)), 12, 5, 75, QString())},
            context);
        const QString heading = recordListHeading(width);
        EXPECT_EQ(endOf(heading, QStringLiteral("番号")), endOf(line, QStringLiteral("123"))) << width;
        EXPECT_EQ(startOf(heading, QStringLiteral("日付")), startOf(line, QStringLiteral("2026/"))) << width;
        EXPECT_EQ(endOf(heading, QStringLiteral("時刻")), endOf(line, QStringLiteral("9:30:00"))) << width;
        EXPECT_EQ(startOf(heading, QStringLiteral("レベル")), startOf(line, QStringLiteral("ﾚﾍﾞﾙ"))) << width;
        EXPECT_EQ(endOf(heading, QStringLiteral("タイム")), endOf(line, QStringLiteral("75秒"))) << width;
        // The student's number ends one place before the name.
        EXPECT_EQ(places(QStringView(heading).left(heading.lastIndexOf(QStringLiteral("番号")))) + 4,
                  startOf(line, QStringLiteral("山田")) - 1)
            << width;
        EXPECT_EQ(startOf(heading, QStringLiteral("名前")), startOf(line, QStringLiteral("山田"))) << width;
        EXPECT_EQ(startOf(heading, QStringLiteral("学年")), startOf(line, QStringLiteral("小３"))) << width;
    }
}

// From record 10000 on the number field widens for the whole list, so every number is
// shown whole and the lines stay in record order and aligned.
TEST(RecordList, NumbersFrom10000OnWidenTheFieldForEveryLine)
{
    EXPECT_EQ(recordNumberWidth(9999), 4);
    EXPECT_EQ(recordNumberWidth(10000), 5);
    RecordListContext context;
    context.schoolCode = QStringLiteral("01234");
    context.numberWidth = recordNumberWidth(12345);
    EXPECT_TRUE(
        recordListLine(listed(12345, context.schoolCode), context).startsWith(QStringLiteral("12345 2026")));
    EXPECT_TRUE(
        recordListLine(listed(7, context.schoolCode), context).startsWith(QStringLiteral("    7 2026")));
}

TEST(RecordList, WithoutASiteCodeInTheSettingsEveryRecordIsAnotherSites)
{
    RecordListContext context;
    context.siteName = QStringLiteral("本校");
    EXPECT_TRUE(recordListLine(listed(1, QString()), context).endsWith(QStringLiteral("++他塾")));
    context.schoolCode = QStringLiteral("01234");
    EXPECT_TRUE(
        recordListLine(listed(1, QStringLiteral("01234")), context).endsWith(QStringLiteral("++本校")));
    EXPECT_TRUE(
        recordListLine(listed(1, QStringLiteral("01235")), context).endsWith(QStringLiteral("++他塾")));
}

TEST(RecordList, RowsAfterADeletionFollowTheRecordNumbers)
{
    RecordListModel model;
    // Records 2, 3 and 4 are listed; record 1 has level 0.
    std::vector<ListedRecord> records{listed(2, {}), listed(3, {}), listed(4, {})};
    model.setRecords(records, {});
    EXPECT_EQ(model.rowAfterDeletion(1), 0);
    EXPECT_EQ(model.rowAfterDeletion(3), 1);
    EXPECT_EQ(model.rowAfterDeletion(5), 2); // the last record went: the new last line
    EXPECT_EQ(model.rowOfRecord(4), 2);
    EXPECT_EQ(model.rowOfRecord(1), -1);
    model.setRecords({}, {});
    EXPECT_EQ(model.rowAfterDeletion(1), -1);
}

TEST(RecordList, AMissingFileHasNoRecordsButAMissingFolderIsAnError)
{
    QTemporaryDir dir;
    EXPECT_TRUE(readListedRecords(dir.filePath(QStringLiteral("成績累積データ.dat"))).empty());
    EXPECT_THROW(readListedRecords(dir.filePath(QStringLiteral("gone/成績累積データ.dat"))),
                 platform::FileError);
}
