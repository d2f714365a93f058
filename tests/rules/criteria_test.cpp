#include "core/criteria.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "tests/support/installation.h"

#include <QDir>
#include <QFile>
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

TEST(Criteria, ACellTheFileCannotHoldOrTheLoaderWouldRefuseIsRefusedBeforeWriting)
{
    struct Case {
        int column;
        QString text;
        QString problem; // a piece of the message; empty when the text is saved as typed
    };
    const Case cases[] = {
        {5, QStringLiteral("1,5"), QStringLiteral("カンマ")},
        {10, QStringLiteral("a\"b"), QStringLiteral("ダブルクォーテーション")},
        {12, QStringLiteral("a\r\nb"), QStringLiteral("改行")},
        {11, QStringLiteral("a\nb"), QStringLiteral("改行")},
        {12, QStringLiteral("😀"), QStringLiteral("CP932")},
        {1, QStringLiteral("2147483648"), QStringLiteral("2147483647")},
        {4, QStringLiteral("32768"), QStringLiteral("32767")},
        {4, QStringLiteral("-32769"), QStringLiteral("-32768")},
        {1, QStringLiteral("abc"), QStringLiteral("数値")},
        {5, QStringLiteral("1.5倍"), QStringLiteral("数値")},
        {3, QString(), QStringLiteral("数値")},
        // What the loader takes goes out as typed.
        {1, QStringLiteral("2147483647"), QString()},
        {4, QStringLiteral("32767"), QString()},
        {4, QStringLiteral(" 12 "), QString()},
        {5, QStringLiteral("1.25"), QString()},
        {6, QStringLiteral("なし"), QString()},
        {9, QString(), QString()},
        {12, QStringLiteral("メモ～"), QString()},
    };
    for (const Case &c : cases) {
        const QString problem = criteriaValueProblem(c.column, c.text);
        if (c.problem.isEmpty())
            EXPECT_TRUE(problem.isEmpty())
                << c.column << " " << c.text.toStdString() << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(c.problem))
                << c.column << " " << c.text.toStdString() << ": " << problem.toStdString();
    }
}

TEST(Criteria, ARefusedRowNamesItsLevelAndColumnAndLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    CriteriaTable table{};
    saveCriteria(path, editorRows(), table);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QList<QStringList> rows = editorRows();
    rows[2][3] = QStringLiteral("40000");
    rows[2][10] = QStringLiteral("x,y");
    const std::optional<CriteriaCellProblem> refused = criteriaRowsProblem(rows);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->level, 2);
    EXPECT_EQ(refused->column, 4);
    EXPECT_TRUE(
        refused->message().startsWith(QStringLiteral("レベル2の「ｸﾘｱ回数」（4列目）は記録できません。")))
        << refused->message().toStdString();
    rows[2][3] = QStringLiteral("4");
    EXPECT_EQ(criteriaRowsProblem(rows)->message(),
              QStringLiteral("レベル2の11列目は記録できません。「,」（カンマ）は記録できません。"));

    EXPECT_THROW(saveCriteria(path, rows, table), platform::FileError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"タイム回数データ.txt"});
    EXPECT_EQ(table[2].ClearCount, 4);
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
