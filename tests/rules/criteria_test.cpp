/*
 * Follows the clear criteria from the editor's rows of text through the CP932 file to the loaded
 * CriteriaTable. The tests that need sample rows start from editorRows(), change a cell or two and
 * hand the result to the cell check, the row check, the save or the load. The checks count columns
 * from 1 while the string lists count from 0, so column 4 is rows[level][3]. Files are written
 * either through saveCriteria, which checks first, or directly through the platform layer when the
 * loader itself must meet a bad value.
 */
#include "core/criteria.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "tests/support/installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Row 0 holds the titles, so the index of a row is its level. Each row has twelve cells; level 1
// leaves the last three blank and level 2 fills two of them, which lets the tests see both blank
// and filled spare columns.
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

    // The whole file is compared, down to the last CRLF. Blank cells still write their commas,
    // which is what keeps twelve values on each line for the loader.
    EXPECT_EQ(platform::readCp932File(path, CriteriaFileLimit),
              QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n"
                             "40,60,100,3,1.5,10,0,7,1,,,\r\n"
                             "50,75,120,4,2,0,500,14,2,x,,memo\r\n"));
    // The title line lands in slot 0: numeric columns 0, the others as text.
    EXPECT_EQ(table[0].TargetTime, 0);
    // OverCount is held as text that is turned into a number on request, so the title survives in
    // it and number() reads it as 0.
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
    // The folder must hold just the criteria file, so a save may not leave a temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"タイム回数データ.txt"});
}

// These faults concern what the file format can carry, not what the column means, so the answer
// has to be the same for a typed cell and for one kept from the file.
TEST(Criteria, ACellTheFileCannotHoldOrTheLoaderWouldRefuseIsRefusedBeforeWriting)
{
    struct Case {
        int column;
        QString text;
        QString problem; // a piece of the message; empty when the text is saved as typed
    };
    // The "1,5" in column 5 is not a number either, but the message must name the comma, so the
    // character check has to come before the range check. The wave in メモ～ has a CP932 code and
    // passes, unlike the emoji.
    const Case cases[] = {
        {5, QStringLiteral("1,5"), QStringLiteral("カンマ")},
        {10, QStringLiteral("a\"b"), QStringLiteral("ダブルクォーテーション")},
        {12, QStringLiteral("a\r\nb"), QStringLiteral("改行")},
        {11, QStringLiteral("a\nb"), QStringLiteral("改行")},
        {12, QStringLiteral("😀"), QStringLiteral("CP932")},
        {12, QStringLiteral("メモ～"), QString()},
        {10, QString(), QString()},
    };
    for (const Case &c : cases) {
        // Both origins are run on the same case because a kept cell is written out again on every
        // save and could break its line just as a typed one could.
        for (const CellOrigin origin : {CellOrigin::Typed, CellOrigin::Kept}) {
            const QString problem = criteriaValueProblem(c.column, c.text, origin);
            if (c.problem.isEmpty())
                EXPECT_TRUE(problem.isEmpty())
                    << c.column << " " << c.text.toStdString() << ": " << problem.toStdString();
            else
                EXPECT_TRUE(problem.contains(c.problem))
                    << c.column << " " << c.text.toStdString() << ": " << problem.toStdString();
        }
    }
}

// Each column takes the values every judgement that reads it can hold for the largest
// class; a typed value outside them is refused with the column's range.
TEST(Criteria, ATypedValueOutsideItsColumnsRangeIsRefused)
{
    struct Case {
        int column;
        QStringList refused;
        QStringList taken;
        QString range; // the range the message names
    };
    // Columns 1 to 5 refuse a blank and columns 6 to 9 take one. " 12 " and "1e2" pass, so outer
    // spaces and exponents are allowed as long as the value is whole. The 429496730 in column 2 is
    // the first lowest time whose fivefold, 2147483650, no longer fits 32 signed bits; the time
    // bar's limit is five times the lowest time.
    const Case cases[] = {
        {1,
         {"-1", "20000", "60.5", "1e40", "abc", "", "2147483648"},
         {"0", "19999", " 12 ", "1e2"},
         "0 から 19999 までの整数"},
        {2, {"-5", "20000", "429496730", "90.5", ""}, {"0", "19999"}, "0 から 19999 までの整数"},
        {3, {"-1", "2147483648", "1.5", ""}, {"0", "2147483647"}, "0 から 2147483647 までの整数"},
        {4, {"-1", "32768", "-32769", "2.5", ""}, {"0", "32767", "9999"}, "0 から 32767 までの整数"},
        {5,
         {"-0.5", "1953", "100000000", "1e40", "1.5倍", ""},
         {"0", "1952", "1.25", "0.001"},
         "0 から 1952 までの数"},
        {6, {"-1", "32768", "なし", "1.5"}, {"", "0", "32767"}, "空欄にするか、0 から 32767 までの整数"},
        {7,
         {"-1", "2147483648", "0.5"},
         {"", "0", "2147483647"},
         "空欄にするか、0 から 2147483647 までの整数"},
        {8,
         {"-1", "2958466", "1.5", "３日"},
         {"", "0", "2958465"},
         "空欄にするか、0 から 2958465 までの整数"},
        {9, {"-1", "2958466"}, {"", "1", "2958465"}, "空欄にするか、0 から 2958465 までの整数"},
    };
    for (const Case &c : cases) {
        // The message is the column's range followed by one fixed ending, so a changed limit has
        // to be changed in the message as well.
        for (const QString &text : c.refused)
            EXPECT_EQ(criteriaValueProblem(c.column, text), c.range + QStringLiteral("を入れてください。"))
                << c.column << " " << text.toStdString();
        for (const QString &text : c.taken)
            EXPECT_EQ(criteriaValueProblem(c.column, text), QString())
                << c.column << " " << text.toStdString();
    }
}

// A cell kept as the file had it is judged as the loader reads it: a blank, a text or a
// fraction passes (read as 0, or rounded), a value that would stop the program does not.
TEST(Criteria, AKeptCellIsJudgedAsTheLoaderReadsIt)
{
    struct Case {
        int column;
        QString text;
        bool taken;
    };
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits column 4, while 40000
    // does not. The same 60.5 that is refused when typed passes here, because the loader can read
    // it.
    for (const Case &c : {Case{1, "", true}, Case{3, "abc", true}, Case{5, "", true}, Case{1, "60.5", true},
                          Case{6, "なし", true}, Case{4, "32767.4", true}, Case{5, "1e40", false},
                          Case{5, "100000000", false}, Case{2, "429496730", false}, Case{1, "-5", false},
                          Case{4, "40000", false}, Case{8, "-1", false}})
        EXPECT_EQ(criteriaValueProblem(c.column, c.text, CellOrigin::Kept).isEmpty(), c.taken)
            << c.column << " " << c.text.toStdString();
}

TEST(Criteria, ARefusedRowNamesItsLevelAndColumnAndLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    CriteriaTable table{};
    // The first save puts a good file in place, so that the refused save further down has
    // something it could damage.
    saveCriteria(path, editorRows(), table);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QList<QStringList> rows = editorRows();
    // Two faults stand in level 2, in columns 4 and 11. The check reports one at a time and the
    // leftmost comes first, so column 11 appears once column 4 is mended.
    rows[2][3] = QStringLiteral("40000");
    rows[2][10] = QStringLiteral("x,y");
    const std::optional<CriteriaCellProblem> refused = criteriaRowsProblem(rows, editorRows());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->level, 2);
    EXPECT_EQ(refused->column, 4);
    EXPECT_EQ(
        refused->message(),
        QStringLiteral(
            "レベル2の「ｸﾘｱ回数」（4列目）は記録できません。0 から 32767 までの整数を入れてください。"));
    rows[2][3] = QStringLiteral("4");
    // Column 11 has a blank title, so its message gives the number alone, where column 4 is named
    // by title and number.
    EXPECT_EQ(criteriaRowsProblem(rows, editorRows())->message(),
              QStringLiteral("レベル2の11列目は記録できません。「,」（カンマ）は記録できません。"));

    // saveCriteria repeats the check itself and throws before the file is touched, so a caller
    // that skipped criteriaRowsProblem still cannot write a bad row.
    EXPECT_THROW(saveCriteria(path, rows, table), platform::FileError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"タイム回数データ.txt"});
    EXPECT_EQ(table[2].ClearCount, 4);
}

// A school's file with blanks and texts in its numeric columns saves as long as the
// teacher's own changes are values of their columns; a value that would stop the program
// blocks the save wherever it stands.
TEST(Criteria, OnlyTypedCellsAndValuesThatStopTheProgramBlockASave)
{
    // "kept" stands for the rows as the file had them and "rows" for the editor's present state. A
    // cell that is equal in both is judged as the loader reads it, a changed one by the stricter
    // rule for typed values.
    QList<QStringList> kept = editorRows();
    kept[1][0] = QString();              // 目標Time blank
    kept[2][2] = QStringLiteral("未定"); // ｸﾘｱﾎﾟｲﾝﾄ text
    kept[2][4] = QStringLiteral("1e40"); // ﾎﾟｲﾝﾄ倍率 that overflows every sum
    QList<QStringList> rows = kept;
    rows[1][3] = QStringLiteral("5");
    // The blank in level 1 and the text in level 2 come earlier but are unchanged, so the first
    // problem is the 1e40, which is refused even though nobody typed it.
    const std::optional<CriteriaCellProblem> refused = criteriaRowsProblem(rows, kept);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->level, 2);
    EXPECT_EQ(refused->column, 5);
    rows[2][4] = QStringLiteral("2");
    EXPECT_FALSE(criteriaRowsProblem(rows, kept));
    // The same blank typed by the teacher is refused.
    rows[2][0] = QString();
    // Level 2 had "50" here, so the blank counts as a change and falls under the typed rule,
    // although an unchanged blank in the same column of level 1 passes.
    EXPECT_EQ(criteriaRowsProblem(rows, kept)->column, 1);
    rows[2][0] = kept[2][0];

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    CriteriaTable table{};
    // saveCriteria is not given the earlier rows, so it cannot tell typed from kept and lets the
    // blank and the text through; both load as 0.
    saveCriteria(path, rows, table);
    EXPECT_EQ(table[1].TargetTime, 0);
    EXPECT_EQ(table[2].ClearPoints, 0);
    EXPECT_EQ(table[1].ClearCount, 5);
}

// Doubts are messages about values that lie within their range but make little sense together.
// Each case changes one cell of level 1, whose target is 40 and lowest time 60.
TEST(Criteria, ValuesAgainstTheColumnsHelpAreNamedForTheChangedLevelsOnly)
{
    struct Case {
        int column;
        QString text;
        QString doubt; // empty: none
    };
    // Equal times raise no doubt: a target of 60 against a lowest time of 60 passes, while 40
    // against 39 does not. A lowest time of 0 gives just the message about the immediate time-out,
    // though the target is longer than it as well. A blank 判期間 counts as 0 days.
    const Case cases[] = {
        {1, "200", "レベル1：「目標Time」200秒が「最低Time」60秒より長くなっています。"},
        {2, "39", "レベル1：「目標Time」40秒が「最低Time」39秒より長くなっています。"},
        {2, "0", "レベル1：「最低Time」が 0 秒です。ドリルはすぐに時間切れになります。"},
        {8, "0", "レベル1：「判期間」が 0 日です。クリアのためのポイントと回数が数えられません。"},
        {8, "", "レベル1：「判期間」が 0 日です。クリアのためのポイントと回数が数えられません。"},
        {1, "60", ""},
        {2, "200", ""},
        {8, "1", ""},
    };
    const QList<QStringList> kept = editorRows();
    for (const Case &c : cases) {
        QList<QStringList> rows = kept;
        rows[1][c.column - 1] = c.text;
        // Level 2 goes against the help as well, but nobody touched it.
        rows[2][0] = QStringLiteral("500");
        // Level 2 gets the same 500 in both lists, against a lowest time of 75, so it is doubtful
        // but unchanged and must stay out of the result.
        QList<QStringList> keptWithLevel2 = kept;
        keptWithLevel2[2][0] = rows[2][0];
        const QStringList doubts = criteriaRowsDoubts(rows, keptWithLevel2);
        EXPECT_EQ(doubts, c.doubt.isEmpty() ? QStringList() : QStringList{c.doubt})
            << c.column << " " << c.text.toStdString();
    }
    // Points that count over no days matter only on a level that asks for any.
    QList<QStringList> rows = kept;
    rows[1][7] = QStringLiteral("0");
    // With both the points and the count at 0 the level asks for nothing, so a window of 0 days
    // has no effect to warn about.
    rows[1][2] = rows[1][3] = QStringLiteral("0");
    EXPECT_TRUE(criteriaRowsDoubts(rows, kept).isEmpty());
}

TEST(Criteria, SlotsBeyondTheFileKeepTheirValues)
{
    TempInstallation install;
    CriteriaTable table{};
    // 999 is a marker. The file's title line and 24 levels fill slots 0 to 24, and the loader must
    // leave the slots after them alone instead of clearing the table first.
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
    // The 37 lines would need slots 0 to 36. Each line is well formed, so it is their number that
    // has to raise the error.
    for (int line = 0; line < 37; ++line) text += QStringLiteral("1,2,3,4,5,6,7,8,9,,,\r\n");
    platform::writeCp932FileAtomically(path, text);
    CriteriaTable table{};
    EXPECT_THROW(loadCriteria(path, table), platform::FileError);
}

// A file edited by hand is held to the editor's ranges when it is loaded: a value outside
// its column is named with its level, column and line, before any judgement overflows on it.
TEST(Criteria, ALoadedValueOutsideItsColumnsRangeIsRefusedWithItsLevelAndColumn)
{
    struct Case {
        int column;
        const char *value;
        const char *named; // empty: taken
    };
    const Case cases[] = {
        {1, "20000", "「目標Time」（1列目）"},
        {1, "1e10", "「目標Time」（1列目）"}, // beyond the file's 32-bit number too
        {2, "-1", "「最低Time」（2列目）"},
        {3, "2147483648", "「ｸﾘｱﾎﾟｲﾝﾄ」（3列目）"},
        {4, "32768", "「ｸﾘｱ回数」（4列目）"},
        {5, "1e8", "「ﾎﾟｲﾝﾄ倍率」（5列目）"},
        {5, "1953", "「ﾎﾟｲﾝﾄ倍率」（5列目）"},
        {6, "32768", "「禁回」（6列目）"},
        {7, "-1", "「禁点」（7列目）"},
        {8, "2958466", "「判期間」（8列目）"},
        {9, "-5", "「禁期間」（9列目）"},
        {5, "1952", ""},
        {1, "未定", ""},
        {8, "", ""},
        {4, "32767.4", ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    for (const Case &c : cases) {
        QList<QStringList> rows = editorRows();
        rows[2][c.column - 1] = QString::fromUtf8(c.value);
        QString text;
        for (const QStringList &row : rows) text += row.join(u',') + QStringLiteral("\r\n");
        // The text is written directly, since saveCriteria would refuse most of these values
        // before the loader saw them.
        platform::writeCp932FileAtomically(path, text);
        CriteriaTable table{};
        const std::string label = std::to_string(c.column) + " " + c.value;
        // An empty name marks a value that must load: the highest rate, a text, a blank, and a
        // fraction that rounds into range.
        if (!*c.named) {
            EXPECT_NO_THROW(loadCriteria(path, table)) << label;
            continue;
        }
        try {
            loadCriteria(path, table);
            ADD_FAILURE() << label << ": loaded";
        } catch (const platform::FileError &e) {
            EXPECT_EQ(e.path(), path) << label;
            EXPECT_EQ(e.line(), 3) << label;
            EXPECT_TRUE(e.problem().startsWith(QStringLiteral("レベル2の") + QString::fromUtf8(c.named)))
                << label << ": " << e.problem().toStdString();
            // "x" is not a number, so asking about it as a typed value fetches the column's range
            // sentence. The loader's message has to end with that same sentence.
            EXPECT_TRUE(e.problem().endsWith(criteriaValueProblem(c.column, QStringLiteral("x"))))
                << label << ": " << e.problem().toStdString();
        }
    }
}

// A line of more or fewer than twelve values is named at its own line, not where the values
// of the following lines run out.
TEST(Criteria, ALineWithoutTwelveValuesIsRefusedAtItsOwnLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    const QString titles = criteriaTitles().join(u',') + QStringLiteral("\r\n");
    const QString level = QStringLiteral("40,60,100,3,1.5,10,0,7,1,,,\r\n");
    struct Case {
        QString line;
        int values;
    };
    // The counts include blanks: the second case has nine filled values, three blanks and the x,
    // which makes 13.
    for (const Case &c :
         {Case{QStringLiteral("40,60,100,3,1.5,10,0,7\r\n"), 8},
          Case{QStringLiteral("40,60,100,3,1.5,10,0,7,1,,,,x\r\n"), 13}, Case{QStringLiteral("40\r\n"), 1}}) {
        // Good lines follow the faulty one on purpose. A loader that just took the next twelve
        // values would borrow four from the following line after the eight-value case and report
        // the fault too late.
        platform::writeCp932FileAtomically(path, titles + level + c.line + level + level);
        CriteriaTable table{};
        try {
            loadCriteria(path, table);
            ADD_FAILURE() << c.values << " values loaded";
        } catch (const platform::FileError &e) {
            EXPECT_EQ(e.line(), 3) << c.values;
            EXPECT_EQ(e.problem(),
                      QStringLiteral("1 行に 12 個の値が必要ですが、%1 個あります。").arg(c.values));
        }
    }
}

// The nine titled columns each have a help text whose first line is its title; column 10, which
// has no title, gives an empty string.
TEST(Criteria, EveryColumnHasItsHelpTitle)
{
    for (int column = 1; column <= 9; ++column) EXPECT_FALSE(criteriaColumnHelp(column).isEmpty()) << column;
    EXPECT_TRUE(criteriaColumnHelp(2).startsWith(QStringLiteral("合格最低ラインタイム\r\n")));
    EXPECT_TRUE(criteriaColumnHelp(10).isEmpty());
}
