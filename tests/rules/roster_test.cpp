/*
 * Checks the roster readers against text files written into a temporary installation, and the
 * grade, listing and teacher-name rules as plain functions. A fixture test writes a roster text,
 * then reads it either as a plain RosterFile or into the shared tables that rosterTables()
 * returns, and compares entries, notes, labels and row order. The same tables serve several reads
 * within a test, so the expectations also show what a later read replaces. Today's date and the
 * month in which the school year starts are passed in, so no result depends on the day of the run.
 */
#include "school/roster.h"

#include "platform/file_error.h"
#include "tests/support/installation.h"

#include <gtest/gtest.h>

namespace {

// The case tables hold plain char pointers, which QStringLiteral cannot take, so they are decoded
// at run time.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class Roster : public ::testing::Test {
protected:
    // The tables are reached through a call without arguments and not owned by the fixture, so
    // rows from an earlier test could otherwise still be there.
    void SetUp() override { resetRosterTables(); }
    // A second call in the same test replaces the text under the same name, which the loop over
    // faulty files relies on. The returned path is joined without a separator, so dataRoot() has
    // to end in one.
    QString write(const char *lines)
    {
        installation.write(QStringLiteral("data/新名簿.txt"), q(lines));
        return installation.dataRoot() + QStringLiteral("新名簿.txt");
    }
    TempInstallation installation;
};

} // namespace

TEST_F(Roster, ParsesQuotedTextsAndHoldsThemAtTwentyCharacters)
{
    // The eight fields are number, birth year, two spares, name, status and two notes. The first
    // line has blanks around an unquoted number and a comma inside quotes; the second has an
    // unquoted name of 25 characters, of which 20 are kept.
    const QString path =
        write("12, 2004 ,1,2,\"山田, 花子\",0,\"memo\",\"\"\r\n"
              "13,2005,0,0,あいうえおかきくけこさしすせそたちつてとなにぬねの,1,\"\",\"\"\r\n");
    const RosterFile file = readRosterFile(path);
    ASSERT_EQ(file.lines.size(), 2u);
    const RosterEntry &first = file.lines[0].entry;
    EXPECT_EQ(first.Bangou, 12);
    EXPECT_EQ(first.birthYear, 2004);
    EXPECT_EQ(first.spare1, 1);
    EXPECT_EQ(first.spare2, 2);
    // The name has six characters, counting the comma and the blank, so 14 blanks fill it up to
    // 20.
    EXPECT_EQ(first.name, q("山田, 花子") + QString(14, u' '));
    EXPECT_EQ(first.note1, QStringLiteral("memo").leftJustified(20));
    EXPECT_EQ(first.note2, QString(20, u' '));
    EXPECT_EQ(file.lines[1].entry.name, q("あいうえおかきくけこさしすせそたちつてと"));
    EXPECT_EQ(file.lines[1].entry.status, 1);
    // Line numbers count from 1 while the vector counts from 0.
    EXPECT_EQ(file.lines[1].line, 2);
    EXPECT_TRUE(file.notes.isEmpty());
}

TEST_F(Roster, SkipsStudentNumbersOutsideTheTablesWithANote)
{
    // 1 and 5000 are accepted; 5001 and -1 lie just outside or below and cost their own line, not
    // the whole read.
    const QString path = write("1,2010,0,0,\"一\",0,\"\",\"\"\r\n5001,2010,0,0,\"二\",0,\"\",\"\"\r\n"
                               "-1,2010,0,0,\"三\",0,\"\",\"\"\r\n5000,2010,0,0,\"四\",0,\"\",\"\"\r\n");
    const RosterFile file = readRosterFile(path);
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(file.lines[1].entry.Bangou, 5000);
    ASSERT_EQ(file.notes.size(), 2);
    EXPECT_TRUE(file.notes[0].contains(q("2 行目"))) << file.notes[0].toStdString();
    EXPECT_TRUE(file.notes[0].contains(q("5001"))) << file.notes[0].toStdString();
    EXPECT_TRUE(file.notes[1].contains(q("3 行目"))) << file.notes[1].toStdString();
}

// A name of nothing but blanks would be an empty line on the lists: the line is skipped
// with a note, as a number outside the tables is.
TEST_F(Roster, SkipsANameOfOnlyBlanksWithANote)
{
    const QString path = write("1,2015,0,0,\"一\",0,\"\",\"\"\r\n"
                               "2,2015,0,0,\"　　\",0,\"\",\"\"\r\n"
                               "3,2015,0,0,\"   \",0,\"\",\"\"\r\n"
                               "4,2015,0,0,\"\",0,\"\",\"\"\r\n"
                               "5,2015,0,0,\" 　\t\",0,\"\",\"\"\r\n"
                               "6,2015,0,0,\"　六\",0,\"\",\"\"\r\n");
    const RosterFile file = readRosterFile(path);
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(file.lines[0].entry.Bangou, 1);
    EXPECT_EQ(file.lines[1].entry.Bangou, 6);
    ASSERT_EQ(file.notes.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(
            file.notes[i].startsWith(q("新名簿.txt の %1 行目: 番号 %1 の名前が空白だけなので").arg(i + 2)))
            << file.notes[i].toStdString();

    RosterTables &tables = rosterTables();
    readRosterTables(path, QDate(2026, 5, 1), 4, 0, tables);
    EXPECT_EQ(tables.RosterCount, 2);
    EXPECT_EQ(tables.notes, file.notes);
}

TEST_F(Roster, NamesTheFileAndLineOfAFault)
{
    struct Case {
        const char *text;
        int line;
    };
    // In order: seven fields, nine fields, a number that is no number, a birth year in kanji, and
    // a status of 99999, beyond the 32767 a 16-bit integer can hold. Unlike a number outside the
    // tables, these end the read with an exception, even when the line before was good.
    for (const Case &c :
         {Case{"1,2010,0,0,\"一\",0,\"\",\"\"\r\n2,2010,0,0,\"二\",0,\"\"\r\n", 2},
          Case{"1,2010,0,0,\"一\",0,\"\",\"\",9\r\n", 1},
          Case{"1,2010,0,0,\"一\",0,\"\",\"\"\r\nx,2010,0,0,\"二\",0,\"\",\"\"\r\n", 2},
          Case{"1,二千,0,0,\"一\",0,\"\",\"\"\r\n", 1}, Case{"1,2010,0,0,\"一\",99999,\"\",\"\"\r\n", 1}}) {
        try {
            readRosterFile(write(c.text));
            // Reached when nothing was thrown; without it a faulty text that reads without
            // complaint would pass the test.
            ADD_FAILURE() << c.text;
        } catch (const platform::FileError &error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_TRUE(error.message().contains(q("新名簿.txt"))) << error.message().toStdString();
        }
    }
}

TEST_F(Roster, AMissingFileIsNamed)
{
    // A missing file is an error, whereas an existing empty one gives a roster of no rows.
    try {
        readRosterFile(installation.dataRoot() + QStringLiteral("新名簿.txt"));
        ADD_FAILURE();
    } catch (const platform::FileError &error) {
        EXPECT_TRUE(error.message().contains(q("新名簿.txt")));
    }
}

TEST(RosterGrades, TheSchoolYearStartsInItsMonth)
{
    struct Case {
        QDate today;
        int schoolYear, grade;
    };
    // With the start in April, 31 March 2010 belongs to school year 2009, and a birth year of 2000
    // gives 2009 - 2000 - 6 = grade 3. One day later it is 2010 and grade 4, which holds until 31
    // March 2011.
    for (const Case &c : {Case{QDate(2010, 3, 31), 2009, 3}, Case{QDate(2010, 4, 1), 2010, 4},
                          Case{QDate(2011, 1, 15), 2010, 4}, Case{QDate(2011, 3, 31), 2010, 4},
                          Case{QDate(2011, 4, 1), 2011, 5}}) {
        EXPECT_EQ(schoolYear(c.today, 4), c.schoolYear) << c.today.toString().toStdString();
        EXPECT_EQ(gradeNumber(schoolYear(c.today, 4), 2000), c.grade) << c.today.toString().toStdString();
    }
}

TEST(RosterGrades, ShortAndFullWidthLabels)
{
    struct Case {
        int grade;
        const char *shortLabel, *fullLabel;
    };
    // The short label covers any grade: below -2 it is 幼-, above 12 it is 大+, and between them the
    // count restarts at grades -2, 1, 7 and 10. The full label has a full-width digit and is empty
    // outside 0 to 10.
    for (const Case &c :
         {Case{-5, "幼-", ""}, Case{-3, "幼-", ""}, Case{-2, "幼1", ""}, Case{-1, "幼2", ""},
          Case{0, "幼3", "幼３"}, Case{1, "小1", "小１"}, Case{6, "小6", "小６"}, Case{7, "中1", "中１"},
          Case{9, "中3", "中３"}, Case{10, "高1", "高１"}, Case{11, "高2", ""}, Case{12, "高3", ""},
          Case{13, "大+", ""}, Case{40, "大+", ""}}) {
        EXPECT_EQ(shortGradeLabel(c.grade), q(c.shortLabel)) << c.grade;
        EXPECT_EQ(fullGradeLabel(c.grade), q(c.fullLabel)) << c.grade;
    }
}

TEST(RosterGrades, StatusTwoIsListedOnlyUnderConditionalListing)
{
    struct Case {
        qint16 status;
        double conditional;
        bool listed;
    };
    // Status 0 is listed either way and status 2 when the setting is exactly 1; the last case
    // shows that another non-zero setting does not count. Statuses 1 and 3 stay hidden even with
    // the setting on.
    for (const Case &c : {Case{0, 0, true}, Case{0, 1, true}, Case{2, 0, false}, Case{2, 1, true},
                          Case{1, 1, false}, Case{3, 1, false}, Case{2, 2, false}})
        EXPECT_EQ(rosterListed(c.status, c.conditional), c.listed) << c.status << " " << c.conditional;
}

TEST_F(Roster, MainReaderFillsTheTables)
{
    // In May 2026 a student born 2015 is in grade 5, one born 2009 in grade 11.
    const QString path = write("7,2015,0,0,\"前の名前\",0,\"\",\"\"\r\n"
                               "8,2009,0,0,\"高二\",0,\"\",\"\"\r\n"
                               "9,2014,0,0,\"隠れ\",1,\"\",\"\"\r\n"
                               "10,2013,0,0,\"条件\",2,\"\",\"\"\r\n"
                               "7,2016,0,0,\"後の名前\",0,\"\",\"\"\r\n");
    RosterTables &tables = rosterTables();
    // The 4 is the starting month and the 0 turns conditional listing off, so status 1 (number 9)
    // and status 2 (number 10) drop out and three of the five lines remain.
    readRosterTables(path, QDate(2026, 5, 1), 4, 0, tables);
    EXPECT_EQ(tables.SchoolYear, 2026);
    EXPECT_EQ(tables.RosterCount, 3);
    // Rows start at index 1 and keep the file's order. The repeated number 7 keeps both rows; only
    // the tables indexed by student number let the later line replace the earlier.
    EXPECT_EQ(tables.RosterOrder[1], 7);
    EXPECT_EQ(tables.RosterOrder[2], 8);
    EXPECT_EQ(tables.RosterOrder[3], 7);
    EXPECT_EQ(tables.RosterEntries[1].name.trimmed(), q("前の名前"));
    EXPECT_EQ(tables.RosterEntries[3].name.trimmed(), q("後の名前"));
    // The later line of a number wins; hidden lines still give their names.
    EXPECT_EQ(tables.StudentNames[7], q("後の名前").leftJustified(20));
    EXPECT_EQ(tables.StudentBirthYears[7], 2016);
    EXPECT_EQ(tables.StudentGradeLabels[7], q("小４"));
    // Grade 11 has no full label, so the entry is empty although the student is listed.
    EXPECT_EQ(tables.StudentGradeLabels[8], QString());
    EXPECT_EQ(tables.StudentNames[9].trimmed(), q("隠れ"));
    EXPECT_EQ(tables.StudentGradeLabels[9], q("小６"));

    // Number 10 now takes its place from the file, between 8 and the second 7.
    readRosterTables(path, QDate(2026, 5, 1), 4, 1, tables);
    EXPECT_EQ(tables.RosterCount, 4);
    EXPECT_EQ(tables.RosterOrder[3], 10);

    readRosterTables(write(""), QDate(2026, 5, 1), 4, 0, tables);
    EXPECT_EQ(tables.RosterCount, 0);
}

TEST_F(Roster, SideReadersFollowTheMainGradeRule)
{
    // In January 2027 the school year is still 2026: born 2015 is grade 5 on every screen.
    const QString path = write("7,2015,0,0,\"五年\",0,\"\",\"\"\r\n"
                               "3,2019,0,0,\"一年\",2,\"\",\"\"\r\n"
                               "12,2013,0,0,\"先生\",0,\"\",\"\"\r\n");
    RosterTables &tables = rosterTables();
    const RosterListRows listed = levelMenuRosterRows(path, QDate(2027, 1, 10), 4, tables);
    // Born 2013 gives 2026 - 2013 - 6 = 7, the first year of 中. That character sorts before 小, so
    // 12 comes first, and the numbers have to follow the same sort to stay matched with their
    // rows.
    EXPECT_EQ(listed.rows, (QStringList{q("中１ /  先生/12"), q("小５ /  五年/7")})); // text order
    EXPECT_EQ(listed.numbers, (QList<qint16>{12, 7}));
    // Number 3 has status 2 and is missing from the rows, yet its name and label are filled in.
    // The name is held trimmed here, while readRosterTables leaves it padded to 20.
    EXPECT_EQ(tables.StudentNames[3], q("一年"));
    EXPECT_EQ(tables.StudentGradeLabels[3], q("小１"));

    // The chooser keeps the file's order and does not filter by status, so number 3 appears. The
    // other lists are indexed by student number, not by row.
    const TeacherRoster teacher = readTeacherRoster(path, QDate(2027, 1, 10), 4);
    EXPECT_EQ(teacher.chooserRows, (QStringList{q("7 /  五年"), q("3 /  一年"), q("12 /  先生")}));
    EXPECT_EQ(teacher.chooserNumbers, (QList<qint16>{7, 3, 12}));
    EXPECT_EQ(teacher.gradeLabels[7], q("小５"));
    EXPECT_EQ(teacher.statuses[3], 2);
    EXPECT_EQ(teacher.birthYears[12], 2013);
    EXPECT_EQ(teacher.names[12], q("先生"));
}

// Names lose the half-width spaces they are held with, nothing else: a full-width space is
// part of the name, on every screen and in the rankings built from these tables.
TEST_F(Roster, NamesAreTrimmedOfHalfWidthSpacesOnly)
{
    const QString path = write("7,2015,0,0,\"  花子　\",0,\"\",\"\"\r\n"
                               "8,2015,0,0,\"　太郎 \",0,\"\",\"\"\r\n");
    RosterTables &tables = rosterTables();
    const RosterListRows listed = levelMenuRosterRows(path, QDate(2026, 5, 1), 4, tables);
    EXPECT_EQ(tables.StudentNames[7], q("花子　"));
    EXPECT_EQ(tables.StudentNames[8], q("　太郎"));
    // Both labels are equal, so the names decide: the leading full-width space sorts before 花 and
    // puts 8 ahead of 7.
    EXPECT_EQ(listed.rows, (QStringList{q("小５ /  　太郎/8"), q("小５ /  花子　/7")}));
    EXPECT_EQ(listed.numbers, (QList<qint16>{8, 7}));

    const TeacherRoster teacher = readTeacherRoster(path, QDate(2026, 5, 1), 4);
    EXPECT_EQ(teacher.names[7], q("花子　"));
    EXPECT_EQ(teacher.chooserRows, (QStringList{q("7 /  花子　"), q("8 /  　太郎")}));
}

TEST(RosterTeacher, IsTheNameThatReadsExactly先生)
{
    struct Case {
        const char *name;
        bool teacher;
    };
    // Half-width blanks on either side are ignored, as padded names carry them. A full-width
    // space, a tab or a blank inside the name makes it a different name.
    for (const Case c : {Case{"先生", true}, Case{"先生                  ", true}, Case{"  先生 ", true},
                         Case{"　先生", false}, Case{"先生　", false}, Case{"先生\t", false},
                         Case{"先生方", false}, Case{"先 生", false}, Case{"", false}})
        EXPECT_EQ(isTeacherName(q(c.name)), c.teacher) << c.name;
}
