#include "core/criteria.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "tests/support/installation.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QList<QStringList> editorRows()
{
    QList<QStringList> rows{criteriaTitles()};
    rows << QStringList{"40", "60", "100", "3", "1.5", "10", "0", "7", "1", "", "", ""};
    rows << QStringList{"50", "75", "120", "4", "2", "0", "500", "14", "2", "x", "", "memo"};
    return rows;
}

} // namespace

TEST(Criteria, SaveWritesTheEditorRowsAndLoadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    CriteriaTable table{};
    saveCriteria(path, editorRows(), table);

    EXPECT_EQ(platform::readCp932File(path),
              QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n"
                             "40,60,100,3,1.5,10,0,7,1,,,\r\n"
                             "50,75,120,4,2,0,500,14,2,x,,memo\r\n"));
    // The title line lands in slot 0: numeric columns 0, the others as text.
    EXPECT_EQ(table[0].TargetTime, 0);
    EXPECT_EQ(table[0].OverCount.text, QStringLiteral("禁回"));
    EXPECT_EQ(table[0].OverCount.number(), 0);

    const CriteriaRow &one = table[1];
    EXPECT_EQ(one.TargetTime, 40);
    EXPECT_EQ(one.LowestTime, 60);
    EXPECT_EQ(one.ClearPoints, 100);
    EXPECT_EQ(one.ClearCount, 3);
    EXPECT_FLOAT_EQ(one.PointRate, 1.5f);
    EXPECT_EQ(one.OverCount.number(), 10);
    EXPECT_EQ(one.RecentWindowDays.number(), 7);
    EXPECT_EQ(table[2].OverPoints.number(), 500);
    EXPECT_EQ(table[2].SpareColumn12.text, QStringLiteral("memo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"タイム回数データ.txt"});
}

TEST(Criteria, AValueTypedWithACommaShiftsTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    QList<QStringList> rows = editorRows();
    rows[1][4] = QStringLiteral("1,5");
    CriteriaTable table{};
    // The extra item pushes the last item of level 1 to the start of level 2, and the
    // file then ends one item short.
    EXPECT_THROW(saveCriteria(path, rows, table), platform::FileError);
    EXPECT_FLOAT_EQ(table[1].PointRate, 1.0f);
    EXPECT_EQ(table[1].OverCount.text, QStringLiteral("5"));
    EXPECT_EQ(table[1].SpareColumn12.text, QString());
    EXPECT_EQ(table[2].TargetTime, 0); // the empty twelfth item of level 1

    EXPECT_EQ(table[2].LowestTime, 50);
    EXPECT_TRUE(platform::readCp932File(path).contains(QStringLiteral("\r\n40,60,100,3,1,5,10,")));
}

TEST(Criteria, SlotsBeyondTheFileKeepTheirValues)
{
    TempInstallation install;
    CriteriaTable table{};
    table[25].TargetTime = 999;
    loadCriteria(install.programDataFolder() + QStringLiteral("タイム回数データ.txt"), table);
    EXPECT_EQ(table[24].TargetTime, 54);
    EXPECT_EQ(table[25].TargetTime, 999);
}

TEST(Criteria, TooManyLevelLinesAreAnErrorNotAnOverrun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    QString text;
    for (int line = 0; line < 37; ++line) text += QStringLiteral("1,2,3,4,5,6,7,8,9,,,\r\n");
    platform::writeCp932FileAtomically(path, text);
    CriteriaTable table{};
    EXPECT_THROW(loadCriteria(path, table), platform::FileError);
}

TEST(Criteria, EveryColumnHasItsHelpTitle)
{
    for (int column = 1; column <= 9; ++column) EXPECT_FALSE(criteriaColumnHelp(column).isEmpty()) << column;
    EXPECT_TRUE(criteriaColumnHelp(2).startsWith(QStringLiteral("合格最低ラインタイム\r\n")));
    EXPECT_TRUE(criteriaColumnHelp(10).isEmpty());
}
