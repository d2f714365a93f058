/*
 * Checks the list of students from its smallest piece to the whole. countsText makes the counters
 * of a display mode, studentRow puts them behind label, name and padding, and studentListRows
 * filters and sorts a roster into rows with the matching student numbers. The last test has
 * buildStudentList do all this from files, which also fills the shared roster tables.
 */
#include "menu/student_list.h"

#include "records/results_store.h"
#include "tests/support/installation.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The name goes through fixedRosterText, so the entry holds it in the roster's own form; the
// fields not set here keep their defaults.
RosterEntry entry(qint16 bangou, qint16 birthYear, const char *name)
{
    RosterEntry e;
    e.Bangou = bangou;
    e.birthYear = birthYear;
    e.name = fixedRosterText(q(name));
    return e;
}

} // namespace

TEST(StudentList, CountersOfTheFourDisplayModes)
{
    const StudentCounts none{};
    const StudentCounts some{3, 45, 120, 6789};
    // Numbers too wide for their columns keep their last digits: 1234 becomes 234 and 1234567
    // becomes 34567, so the row does not grow.
    const StudentCounts wide{1234, 123456, 1234567, 123456789};
    struct Case {
        StudentCounts counts;
        int mode;
        const char *text;
    };
    // The modes pair the counts differently: first and third, second and fourth, second and first,
    // fourth and third. A zero is left blank together with its 回, and the spaces take up the same
    // width, so the slash stays in its column.
    for (const Case &c :
         {Case{none, 0, "     /     　"}, Case{none, 1, "  　/       "}, Case{none, 2, "  　/     "},
          Case{none, 3, "       /     　"}, Case{some, 0, "  3回/  120回"}, Case{some, 1, "  45/   6789"},
          Case{some, 2, "  45/  3回"}, Case{some, 3, "   6789/  120回"}, Case{wide, 0, "234回/34567回"},
          Case{wide, 1, "3456/3456789"}})
        EXPECT_EQ(countsText(c.counts, c.mode), q(c.text)) << c.mode << " " << c.text;
}

TEST(StudentList, KindergartenRowsHaveTwoMoreSpacesExceptInModeOne)
{
    const StudentCounts none{};
    struct Case {
        // The grade is passed in and not worked out from the entry's birth year, so one entry
        // serves for all the labels. Grades of 0 and below are kindergarten; 7 is the first year
        // of junior high school.
        int grade, mode, pad;
        const char *label, *counters;
    };
    // Label, space and name are 5 characters: 11 - 5 or 9 - 5 full-width spaces follow.
    for (const Case &c : {Case{0, 0, 6, "幼3", "     /     　"}, Case{0, 1, 4, "幼3", "  　/       "},
                          Case{0, 2, 6, "幼3", "  　/     "}, Case{-4, 3, 6, "幼-", "       /     　"},
                          Case{1, 0, 4, "小1", "     /     　"}, Case{1, 1, 4, "小1", "  　/       "},
                          Case{7, 3, 4, "中1", "       /     　"}})
        EXPECT_EQ(studentRow(entry(1, 2000, "花子"), c.grade, none, c.mode),
                  q(c.label) + q(" 花子") + QString(c.pad, u'　') + q(c.counters))
            << c.grade << " " << c.mode;
    // A full-width space of the name is part of it and takes a pad's place.
    EXPECT_EQ(studentRow(entry(1, 2015, " 花子　"), 4, none, 0),
              q("小4 花子　") + QString(3, u'　') + q("     /     　"));
    // A name too long for the column gets no pad at all.
    EXPECT_EQ(rowPad(12, 3, 0), QString());
    // Kindergarten has 11 places in mode 0, and 11 - 10 leaves one space. Above, 9 - 12 is
    // negative and must give an empty text.
    EXPECT_EQ(rowPad(10, 0, 0), q("　"));
}

TEST(StudentList, OldestFirstAndFilteredByGrade)
{
    auto roster = std::make_unique<RosterTables>();
    auto summaries = std::make_unique<SummaryTables>();
    summaries->clear();
    roster->SchoolYear = 2026;
    const RosterEntry entries[] = {entry(1, 2018, "小二"), entry(2, 2012, "中二"), entry(3, 2013, "中一"),
                                   entry(4, 2011, "中三"), entry(5, 2010, "高一"), entry(6, 2012, "中二Ｂ")};
    // Entries are stored from index 1, so the counter is raised before it is used.
    for (const RosterEntry &e : entries) roster->RosterEntries[++roster->RosterCount] = e;
    // Two levels of student 4: the row has to show their sum, 2 + 5 = 7.
    summaries->cell(3, 4).doneCount = 2;
    summaries->cell(5, 4).doneCount = 5;

    StudentList all = studentListRows(*roster, *summaries, 0, q("全学年"));
    // Sorted by birth year from 2010 to 2018. Students 2 and 6 are both born in 2012 and stay in
    // roster order.
    EXPECT_EQ(all.numbers, (QList<qint16>{5, 4, 2, 6, 3, 1}));
    // numbers and rows run in parallel, so row 1 is student 4: 2026 - 2011 - 6 = 9, the third year
    // of junior high school.
    EXPECT_TRUE(all.rows[1].startsWith(q("中3 中三"))) << all.rows[1].toStdString();
    EXPECT_TRUE(all.rows[1].endsWith(q("/    7回"))) << all.rows[1].toStdString();

    const StudentList juniorHigh = studentListRows(*roster, *summaries, 0, q("中学生全体"));
    EXPECT_EQ(juniorHigh.numbers, (QList<qint16>{4, 2, 6, 3}));
    // The filter has a full-width digit, while the label in a row has a half-width one.
    EXPECT_EQ(studentListRows(*roster, *summaries, 0, q("小２")).numbers, QList<qint16>{1});
}

TEST(StudentList, BuildReadsSummariesAndRoster)
{
    TempInstallation installation;
    installation.write(QStringLiteral("data/新名簿.txt"), q("4,2016,0,0,\"青木\",0,\"\",\"\"\r\n"));
    StudentListSources sources;
    sources.resultsPath = installation.programDataFolder() + QString::fromUtf8(ResultsFileName);
    sources.rosterPath = installation.dataRoot() + QStringLiteral("新名簿.txt");
    // December lies after the start month 4, so the school year is 2026 and a child born in 2016
    // is in grade 4.
    sources.now = QDateTime(QDate(2026, 12, 15), QTime(9, 0));
    sources.schoolYearStartMonth = 4;
    ASSERT_TRUE(appendResult(sources.resultsPath,
                             attemptRecord(sources.now.addSecs(-60), 4, 1, 40, QStringLiteral("01234"))));
    // The target equals the attempt's 40 seconds, and the row below still counts it: meeting the
    // target exactly is enough.
    for (int level = 1; level <= 24; ++level) sources.criteria[level].TargetTime = 40;
    sources.criteria[1].PointRate = 1;

    StudentList list;
    ASSERT_TRUE(buildStudentList(sources, 0, q("全学年"), list));
    EXPECT_EQ(list.rows, QStringList{q("小4 青木　　　　  1回/    1回")});
    EXPECT_EQ(rosterTables().RosterCount, 1);
}
