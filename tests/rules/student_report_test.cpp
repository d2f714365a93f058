/*
 * Checks the student report from its figures to its placing on the page. Ranking lists and level
 * figures come from the shared result and summary tables, the attempts from result records; both
 * meet in BlockFigures, which layoutReportBlock turns into texts, lines and dots for a screen or a
 * printer. The tests build small classes and record lists by hand and compare texts, positions and
 * colours. The last one runs reportBlock on a results file. As the tables are shared, the fixtures
 * that fill them clear them before and after each test.
 */
#include "reports/student_report.h"
#include "tests/rules/result_files.h"

#include <cmath>

namespace {

// School year 2024: students 1 and 2 in grade 3, 3 and 4 in grade 4. Student 1 uses the
// program.
struct SmallClass {
    SmallClass()
    {
        // Index 0 is unused, since students are numbered from 1. The names carry blanks at either
        // end, and one has seven characters, more than the five a ranking line shows.
        const char *given[] = {"", "あい ", "かき", "さしすせそたち", " なに "};
        for (int b = 1; b <= 4; ++b) {
            names[b] = QString::fromUtf8(given[b]);
            // The grade is 2024 less the birth year less 6: 2015 gives 3 and 2014 gives 4.
            birthYears[b] = b <= 2 ? 2015 : 2014;
        }
    }
    ReportClass reportClass(const QString &filter = QStringLiteral("全学年"),
                            RankingBasis basis = RankingBasis::Total) const
    {
        return {{order, names, birthYears, 2024}, 1, filter, basis};
    }
    std::vector<qint16> order{1, 2, 3, 4};
    // One place for each possible student number, so a number can be used directly as the index.
    std::vector<QString> names = std::vector<QString>(StudentSlots);
    std::vector<qint16> birthYears = std::vector<qint16>(StudentSlots);
};

constexpr int Level = 2;
const QDateTime Now(TestDay, QTime(17, 0));
// The report area on the screen: W 8355, H 8715 twips.
const ReportTarget Screen{ReportKind::Screen, 8355, 8715, 15};

// As std::string, GoogleTest can print the lines as text when a comparison fails.
std::vector<std::string> texts(const QStringList &lines)
{
    std::vector<std::string> out;
    for (const QString &line : lines) out.push_back(line.toStdString());
    return out;
}
std::vector<std::string> texts(const std::vector<ReportText> &items)
{
    std::vector<std::string> out;
    for (const ReportText &item : items) out.push_back(item.text.toStdString());
    return out;
}

class ReportRankings : public ::testing::Test {
protected:
    ReportRankings()
    {
        resultTables().clear();
        summaryTables().clear();
    }
    // Clears again at the end, so that a test outside this fixture does not meet these results.
    ~ReportRankings() override
    {
        resultTables().clear();
        summaryTables().clear();
    }
    // Gives the times at Level to students 1, 2, 3 and so on in the order listed; students not
    // listed keep what they had.
    void best(std::initializer_list<qint32> times)
    {
        int b = 1;
        for (qint32 t : times) resultTables().bestTime[Level][b++] = t;
    }
    void points(int b, qint32 today, qint32 total)
    {
        summaryTables().cell(Level, b).todayPoints = today;
        summaryTables().cell(Level, b).totalPoints = total;
    }
    QStringList ranking(RankingMode mode, const ReportClass &reportClass)
    {
        return buildRankingList(mode, Level, reportClass, resultTables(), summaryTables());
    }
    SmallClass small;
};

TEST_F(ReportRankings, TimesShareTheRankOfTheFirstOfEqualTimes)
{
    best({40, 30, 40, 50});
    // A rank is one more than the number of faster students: 30 is first, both 40s are second and
    // 50 is fourth. Names are cut or filled to five characters. The student using the program has
    // ● in place of the grade and again at the end.
    EXPECT_EQ(texts(ranking(RankingMode::Time, small.reportClass())),
              (std::vector<std::string>{"  1③かき　　　    30 　", "  2●あい　　　    40 ●",
                                        "  2④さしすせそ    40 　", "  4④ なに　　    50 　"}));
    // Without a result, and failed: no time; students outside the grade group keep their
    // positions.
    best({40, 30, 99998, TimedOut});
    // The time 99998 still takes a rank, the third, and prints as *失敗*. TimedOut takes none and
    // prints as dashes.
    EXPECT_EQ(texts(ranking(RankingMode::Time, small.reportClass())),
              (std::vector<std::string>{"  1③かき　　　    30 　", "  2●あい　　　    40 ●",
                                        "  3④さしすせそ*失敗* 　", "---④ なに　　------ 　"}));
    // Ranks are worked out over the whole class before the filter: student 3 stays third, although
    // first in the list shown.
    EXPECT_EQ(texts(ranking(RankingMode::Time, small.reportClass(QStringLiteral("小４")))),
              (std::vector<std::string>{"  3④さしすせそ*失敗* 　", "---④ なに　　------ 　"}));
}

TEST_F(ReportRankings, PointsRankByTotalOrByTodayWithTodaysPointsFirst)
{
    points(1, 3, 120);
    points(2, 0, 120);
    points(3, 5, 300);
    // 300 is first, the two totals of 120 share the second rank, and 0 comes fourth because two
    // students stand on the rank before it.
    EXPECT_EQ(texts(ranking(RankingMode::Points, small.reportClass())),
              (std::vector<std::string>{"  1④さしすせそ  5/  300", "  2●あい　　　  3/  120",
                                        "  2③かき　　　  0/  120", "  4④ なに　　  0/    0"}));
    // By today only students with points today get a line.
    EXPECT_EQ(
        texts(ranking(RankingMode::Points, small.reportClass(QStringLiteral("全学年"), RankingBasis::Today))),
        (std::vector<std::string>{"  1④さしすせそ  5/  300", "  2●あい　　　  3/  120"}));
}

TEST_F(ReportRankings, FiguresComeFromTheStudentsOwnLine)
{
    points(1, 3, 120);
    points(2, 0, 120);
    points(3, 5, 300);
    best({40, 30, 40, 50});
    // Keyed by student and level, and kept over all the calls below: what one call finds is still
    // there when a later one finds nothing.
    LevelFiguresBook book;
    // Two calls fill one entry, the first its points and the second its times.
    const auto collect = [&](int student, const ReportClass &reportClass) {
        for (FiguresMode mode : {FiguresMode::Points, FiguresMode::Time})
            collectLevelFigures(mode, Level, student, reportClass, resultTables(), summaryTables(), book);
        return book[std::pair(student, Level)];
    };
    LevelFigures figures = collect(1, small.reportClass());
    EXPECT_EQ(figures.pointRankText, "  2");
    EXPECT_EQ(figures.studentPoints, 120);
    EXPECT_EQ(figures.timeRankText, "  2");
    // 120 + 120 + 300; student 4 has 0 points and counts neither here nor in the number of
    // students.
    EXPECT_EQ(figures.schoolPointSum, 540); // the lines with points above 0
    EXPECT_EQ(figures.schoolPointCount, 3);
    // A name longer than the five characters of the lines.
    figures = collect(3, small.reportClass());
    EXPECT_EQ(figures.pointRankText, "  1");
    EXPECT_EQ(figures.studentPoints, 300);
    // Student 3 shares the 40 seconds with student 1 and so has the second rank as well.
    EXPECT_EQ(figures.timeRankText, "  2");

    // One name is part of another whose line comes first: each gets their own figures.
    small.names[1] = QStringLiteral("水　葵");
    small.names[2] = QStringLiteral("清水　葵");
    EXPECT_EQ(collect(1, small.reportClass()).timeRankText, "  2");
    EXPECT_EQ(collect(2, small.reportClass()).timeRankText, "  1");

    // Hidden by the grade box: the figures last found stay, another student's never show.
    best({50, 30, 40, 10});
    const ReportClass fourth = small.reportClass(QStringLiteral("小４"));
    collectLevelFigures(FiguresMode::Time, Level, 1, fourth, resultTables(), summaryTables(), book);
    collectLevelFigures(FiguresMode::Points, Level, 2, fourth, resultTables(), summaryTables(), book);
    // With the new times student 1 would be fourth. The filter leaves no line for this student, so
    // the rank found earlier remains.
    EXPECT_EQ(book[std::pair(1, Level)].timeRankText, "  2");
    EXPECT_EQ(book[std::pair(2, Level)].pointRankText, "  2");
    // Without the old entry there is nothing to fall back on: the rank must be empty and the
    // points 0.
    book.erase(std::pair(2, Level));
    collectLevelFigures(FiguresMode::Points, Level, 2, fourth, resultTables(), summaryTables(), book);
    EXPECT_EQ(book[std::pair(2, Level)].pointRankText, "");
    EXPECT_EQ(book[std::pair(2, Level)].studentPoints, 0);
    // The sum covers the lines the filter lets through: 300 from student 3 and 0 from student 4.
    EXPECT_EQ(book[std::pair(2, Level)].schoolPointSum, 300);
}

TEST_F(ReportRankings, RanksOfAThousandAndMoreArePrintedWhole)
{
    // 2000 students, each a second slower than the one before.
    constexpr int ClassSize = 2000;
    std::vector<qint16> order(ClassSize);
    std::vector<QString> names(StudentSlots);
    // One birth year for all, which puts the whole class in grade 3.
    std::vector<qint16> birthYears(StudentSlots, 2015);
    for (int b = 1; b <= ClassSize; ++b) {
        // The order counts from 0 and the students from 1.
        order[size_t(b - 1)] = qint16(b);
        names[size_t(b)] = QStringLiteral("生徒%1").arg(b);
        // All times differ, so each student's rank equals the student's number.
        resultTables().bestTime[Level][b] = 10 + b;
    }
    const ReportClass reportClass{
        {order, names, birthYears, 2024}, 1, QStringLiteral("全学年"), RankingBasis::Total};
    struct Case {
        int student;
        const char *rankField;
        const char *line;
    };
    LevelFiguresBook book;
    for (const Case &c :
         {Case{7, "  7", "　　順位　　　　    7位"}, Case{999, "999", "　　順位　　　　  999位"},
          Case{1000, "1000", "　　順位　　　　 1000位"}, Case{1234, "1234", "　　順位　　　　 1234位"},
          Case{2000, "2000", "　　順位　　　　 2000位"}}) {
        collectLevelFigures(FiguresMode::Time, Level, c.student, reportClass, resultTables(), summaryTables(),
                            book);
        const LevelFigures &figures = book[std::pair(c.student, Level)];
        // The field is three characters wide at least and grows to four from 1000 on. Cutting it
        // to three would turn 1234 into 123 or 234.
        EXPECT_EQ(figures.timeRankText, c.rankField) << c.student;
        SchoolFigures school;
        school.counted = 1;
        const std::array<QString, 10> lines =
            statisticsLines({StudentAttempts{1, 20, 20}, school, {}, figures});
        EXPECT_EQ(lines[2], c.line) << c.student;
    }
    // Index 1233 is the 1234th line, and its time is 10 + 1234 = 1244. The six characters of the
    // name 生徒1234 are cut to five, which drops the 4.
    EXPECT_EQ(ranking(RankingMode::Time, reportClass)[1233], "1234③生徒123  1244 　");
}

TEST(ReportNumbers, AreWholeAndBlankForNothing)
{
    struct Case {
        double value;
        const char *text;
    };
    // Halves round away from zero, so 2.5 gives 3 and not the even 2. What rounds to 0 is left
    // blank.
    for (const Case &c : {Case{0, ""}, Case{0.4, ""}, Case{0.5, "1"}, Case{2.5, "3"}, Case{123.49, "123"},
                          Case{99999, "99999"}, Case{-3, "-3"}})
        EXPECT_EQ(wholeNumberText(c.value), c.text) << c.value;
    EXPECT_EQ(rankText(QStringLiteral("  3")), "3");
    EXPECT_EQ(rankText(QStringLiteral("---")), "---");
    EXPECT_EQ(rankText(QString()), "");
    // The scale is the next multiple of ten above the maximum, so a time of 30 gets 40 and not 30.
    // It stops at 1000, which is why 1000 and 1799 both give 1000.
    for (auto [maximum, scale] : std::initializer_list<std::pair<int, int>>{
             {123, 130}, {995, 1000}, {1000, 1000}, {1799, 1000}, {0, 10}, {9, 10}})
        EXPECT_EQ(graphScale(maximum), scale) << maximum;
}

// The subject of the passes below: Level as the level shown, 24 as the last level, and the student
// inside the grade group.
BlockSubject subject(int student = 1)
{
    return {student, Level, 24, true, Now};
}

TEST(ReportPasses, TheStudentsFiguresComeFromTheNewestRecordsTheSchoolsFromAll)
{
    std::vector<ResultRecord> records{attempt(1, Level, 500)};
    // With the record before it and the six after it, the list is five longer than
    // NewestRecordsForStudent. The 500 seconds at the front therefore fall outside the newest
    // records but stay among all of them.
    for (int i = 0; i < NewestRecordsForStudent - 2; ++i) records.push_back(attempt(2, 3, 60));
    records.push_back(attempt(1, Level, 100));
    records.push_back(attempt(3, Level, 2000, TestDay.addDays(-1))); // too slow to count
    records.push_back(attempt(1, Level, 120));
    records.push_back(attempt(1, 25, 10));                            // not a level of the program
    records.push_back(attempt(1, Level, 30, TestDay.addDays(-3651))); // too old
    // Refers to the vector's memory, so no record may be added after this line.
    const std::span<const ResultRecord> all(records);

    const StudentAttempts student = countStudentAttempts(all.last(NewestRecordsForStudent), subject());
    EXPECT_EQ(student.count, 2);
    // 100 + 120. The 500 is too far back, and the last two records are dropped for their level and
    // their age.
    EXPECT_EQ(student.sum, 220);
    EXPECT_EQ(student.maximum, 120);

    const SchoolFigures school = collectSchoolFigures(all, subject());
    EXPECT_EQ(school.schoolCount, 3);
    // 500 + 100 + 120; here the old record counts, while the 2000 seconds of student 3 are too
    // slow.
    EXPECT_EQ(school.schoolSum, 720);
    EXPECT_EQ(school.schoolBest, 100);
    EXPECT_EQ(school.counted, 3);
    ASSERT_EQ(school.plotted.size(), 3u);
    EXPECT_EQ(school.plotted[0].time, 500);
    EXPECT_EQ(school.plotted[2].k, 3);
    // The newest record of any student and level that is recent and of the program.
    EXPECT_EQ(oleDateText(*school.lastDate), "2024/05/10");

    // Outside the grade group nothing is plotted; the school's figures stay.
    BlockSubject hidden = subject();
    // Stands for a student whom the grade box has filtered out.
    hidden.studentInGradeGroup = false;
    const SchoolFigures unplotted = collectSchoolFigures(all, hidden);
    EXPECT_TRUE(unplotted.plotted.empty());
    EXPECT_EQ(unplotted.schoolBest, 100);
}

// Makes a block's input from records by the same two passes the tests above check, with all
// records given to both. The ranks and points stay at their defaults; a test that needs them sets
// them afterwards.
BlockFigures figuresOf(const std::vector<ResultRecord> &records, int student = 1)
{
    BlockFigures figures;
    // Filled up with blanks as a fixed-width field would be; the heading has to show it without
    // them.
    figures.studentName = QStringLiteral("あい                  ");
    figures.siteName = QStringLiteral("本校");
    figures.printedOn = QStringLiteral("2024/05/10");
    figures.caption = QStringLiteral("ことわざ レベル１－1");
    figures.student = countStudentAttempts(records, subject(student));
    figures.school = collectSchoolFigures(records, subject(student));
    return figures;
}

// The first text of the block's frame that begins so.
const ReportText *textOf(const ReportBlock &block, const char *begin)
{
    // The pointer leads into the block, so the block has to live as long as the pointer is used.
    // Null means that no text begins so.
    for (const ReportText &text : block.frame.texts)
        if (text.text.startsWith(QString::fromUtf8(begin))) return &text;
    return nullptr;
}

// Dots are in the order of the attempts, so the colours can be compared attempt by attempt.
std::vector<unsigned> dotColours(const ReportBlock &block)
{
    std::vector<unsigned> colours;
    for (const ReportDot &dot : block.graph.dots) colours.push_back(dot.colour);
    return colours;
}

TEST(ReportBlocks, AStudentWithoutAttemptsGetsAxesAndBlanks)
{
    // Only student 2 has an attempt. It shows up in the school's figures and nowhere in the graph
    // of student 1.
    BlockFigures figures = figuresOf({attempt(2, Level, 80)});
    // Without points the student would share the first place of the points ranking.
    figures.figures.timeRankText = QStringLiteral("---");
    figures.figures.pointRankText = QStringLiteral("  1");
    // The top of the first block on a page; a block there gets the name heading.
    const double T = 0.05 * Screen.height;
    const ReportBlock block = layoutReportBlock(Screen, T, figures);
    EXPECT_EQ(block.statistics[0], "回数　　　　　　　   回");
    EXPECT_EQ(block.statistics[2], "　　順位　　　　  ---位");
    EXPECT_EQ(block.statistics[3], "　　最高　　　　       /   80秒");
    EXPECT_EQ(block.statistics[4], "");
    EXPECT_EQ(block.statistics[6], "　　順位　　　　  ---位");
    EXPECT_EQ(block.statistics[7], "　　獲得ポイント     点");
    EXPECT_EQ(block.statistics[8], "");
    EXPECT_EQ(block.statistics[9], "　　　　　　　　　　　　 (塾平均)");
    EXPECT_TRUE(block.graph.dots.empty());
    EXPECT_TRUE(block.graph.texts.empty());
    EXPECT_TRUE(block.graph.lines.empty());
    // The name heading on the first block of a page with the school and the date, the
    // caption, the eight lines of the column shown, two separators and the two axes; no
    // legend without a dot.
    EXPECT_EQ(block.frame.texts.size(), 2u + 1u + 8u);
    EXPECT_EQ(block.frame.texts[0].text, "あい");
    EXPECT_EQ(block.frame.texts[1].text, "本校　2024/05/10");
    EXPECT_EQ(block.frame.texts[2].text, "ことわざ レベル１－1");
    ASSERT_EQ(block.frame.lines.size(), 4u);
    const double R = Screen.height / 3;
    // The horizontal axis runs from 0.1 to 0.45 of the width, at 0.8 of the block's height below
    // its top.
    EXPECT_EQ(block.frame.lines[2].line,
              QLineF(0.1 * Screen.width, T + 0.8 * R, 0.45 * Screen.width, T + 0.8 * R));
    // A block further down the page has no heading; with no attempt at all the school's
    // best is the file's "no time", which is no figure.
    const ReportBlock second = layoutReportBlock(Screen, 0.35 * Screen.height, figuresOf({}));
    EXPECT_EQ(second.frame.texts[0].text, "ことわざ レベル１－1");
    EXPECT_EQ(second.statistics[3], "　　最高　　　　       /  ---秒");
    // An attempt that ran out of time is no best time either.
    EXPECT_EQ(layoutReportBlock(Screen, T, figuresOf({attempt(1, Level, TimedOut)})).statistics[3],
              "　　最高　　　　       /  ---秒");
}

TEST(ReportBlocks, StatisticsShowTheStudentAgainstTheSchool)
{
    // Student 1 has 40, 30 and 30: best 30, and 100 / 3 gives 33. The school has 250 seconds in
    // five attempts: best 20, average 50.
    BlockFigures figures = figuresOf({attempt(1, Level, 40), attempt(2, Level, 20), attempt(1, Level, 30),
                                      attempt(1, Level, 30), attempt(3, Level, 130)});
    // In this order: time rank, point rank, the student's points, the school's sum and the number
    // of students in it. 540 / 3 gives the average of 180 points.
    figures.figures = {QStringLiteral("  2"), QStringLiteral("  1"), 120, 540, 3};
    const ReportBlock block = layoutReportBlock(Screen, 0.05 * Screen.height, figures);
    EXPECT_EQ(texts(QStringList(block.statistics.begin(), block.statistics.end())),
              (std::vector<std::string>{
                  "回数　　　　　　　  3回", "タイム  　　 　    本人 / 塾全体", "　　順位　　　　    2位",
                  "　　最高　　　　   30秒 /   20秒", "　　平均　　　　   33秒 /   50秒", "ポイント  　　　",
                  "　　順位　　　　    1位", "　　獲得ポイント  120点", "　　　　　　　　　　　　/  180点",
                  "　　　　　　　　　　　　 (塾平均)"}));
    // The column stands at 0.525 W, a line every 0.08 R on the screen, the note half a line
    // below the last.
    const double R = Screen.height / 3;
    const ReportText *first = textOf(block, "回数");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at, QPointF(0.525 * Screen.width, 0.05 * Screen.height + 0.05 * R + 0.08 * R));
    // The note half a line below the last would cover it: it stands just under it, where
    // the block has no room for leading.
    const ReportText *line9 = textOf(block, "　　　　　　　　　　　　/");
    const ReportText *note = textOf(block, "　　　　　　　　　　　　 (塾平均)");
    ASSERT_TRUE(line9 && note);
    // The position of a text is its upper left corner, so the note begins where the box of the
    // line above ends.
    EXPECT_NEAR(note->at.y(), textBox(*line9).bottom(), 1e-6);
    EXPECT_EQ(note->points, 9);
}

TEST(ReportBlocks, AttemptsStandInOrderAlongTheAxisAndBestsAreRedAndJoined)
{
    // 30, 20 and 10 are each faster than all before them and so are bests; 25 is not and stays
    // blue.
    const BlockFigures figures = figuresOf(
        {attempt(1, Level, 30), attempt(1, Level, 20), attempt(1, Level, 25), attempt(1, Level, 10)});
    const double W = Screen.width, R = Screen.height / 3, T = 0.35 * Screen.height;
    const ReportBlock block = layoutReportBlock(Screen, T, figures);
    ASSERT_EQ(block.graph.dots.size(), 4u);
    // The slowest time is 30, and the scale is the next ten above it.
    const int scale = 40;
    // Attempt k of 4 stands at k quarters of the axis, so the last one is at its right end and
    // none at its start.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(block.graph.dots[k - 1].at.x(), 0.1 * W + 0.35 * W * k / 4, 1e-6) << k;
    // 0 seconds lie at 0.8 and the full scale at 0.1 of the block's height; 30 of 40 gives 0.8 -
    // 0.7 * 0.75 = 0.275.
    EXPECT_NEAR(block.graph.dots[0].at.y(), T + R * (0.8 - 0.7 * 30 / scale), 1e-6);
    EXPECT_EQ(dotColours(block), (std::vector<unsigned>{ReportRed, ReportRed, ReportBlue, ReportRed}));
    EXPECT_EQ(block.graph.dots[0].pixels, 5);
    EXPECT_EQ(block.bestCount, 3);
    // Three bests need two joining lines. The second ends at the fourth dot and passes over the
    // blue one.
    ASSERT_EQ(block.graph.lines.size(), 2u);
    EXPECT_EQ(block.graph.lines[1].line.p2(), block.graph.dots[3].at);
    EXPECT_EQ(block.graph.lines[1].pixels, 3);
    EXPECT_EQ(block.statistics[3], "　　最高　　　　   10秒 /   10秒");

    // A time equal to graphScale stands at the top of the vertical axis.
    const ReportBlock capped =
        layoutReportBlock(Screen, T, figuresOf({attempt(1, Level, 1000), attempt(1, Level, 1200)}));
    EXPECT_NEAR(capped.graph.dots[0].at.y(), T + 0.1 * R, 1e-6);
    // The scale stays at 1000 although the second attempt took 1200, and the label on the axis
    // says so.
    EXPECT_EQ(capped.graph.texts[2].text, "1000秒");
}

TEST(ReportBlocks, ASlowAttemptIsPlottedButNotCounted)
{
    const BlockFigures figures =
        figuresOf({attempt(1, Level, 50), attempt(1, Level, 2000), attempt(1, Level, 40)});
    // 2000 seconds are left out of the count and the maximum, yet the record is still handed on
    // for plotting.
    EXPECT_EQ(figures.student.count, 2);
    EXPECT_EQ(figures.student.maximum, 50);
    const double T = 0.35 * Screen.height;
    const ReportBlock block = layoutReportBlock(Screen, T, figures);
    ASSERT_EQ(block.graph.dots.size(), 3u);
    // At the x of the counted attempt before it, above the block, in blue: 50 s is faster.
    EXPECT_EQ(block.graph.dots[1].at.x(), block.graph.dots[0].at.x());
    // The scale is 60, from the counted maximum of 50, so 2000 seconds lie far above the axis.
    EXPECT_LT(block.graph.dots[1].at.y(), T);
    EXPECT_FALSE(block.graphArea.contains(block.graph.dots[1].at));
    EXPECT_EQ(dotColours(block), (std::vector<unsigned>{ReportRed, ReportBlue, ReportRed}));
    // (50 + 40) / 2; the slow attempt would have made it far more.
    EXPECT_EQ(block.statistics[4], "　　平均　　　　   45秒 /   45秒");
}

TEST(ReportBlocks, AttemptsThatAreAllTooSlowStandAtTheStartOfTheAxis)
{
    const BlockFigures figures = figuresOf({attempt(1, Level, 1900), attempt(1, Level, 2500)});
    const ReportBlock block = layoutReportBlock(Screen, 0.05 * Screen.height, figures);
    ASSERT_EQ(block.graph.dots.size(), 2u);
    for (const ReportDot &dot : block.graph.dots) {
        // No attempt is counted, so a position taken as k / count would be 0 / 0. The dots still
        // need usable coordinates.
        EXPECT_TRUE(std::isfinite(dot.at.y()));
        EXPECT_NEAR(dot.at.x(), 0.1 * Screen.width, 1e-6);
    }
    EXPECT_EQ(block.statistics[0], "回数　　　　　　　   回");
    EXPECT_EQ(block.statistics[4], "");
}

TEST(ReportBlocks, BestsAreLabelledWithDatesShortenedWithinAYear)
{
    // Seven bests over the turn of the year; another student's attempt is the newest record.
    const QDate first(2023, 12, 30);
    std::vector<ResultRecord> records;
    // From 100 down to 40 seconds on seven days in a row, 30 December to 5 January, each one a new
    // best.
    for (int j = 0; j < 7; ++j) records.push_back(attempt(1, Level, 100 - 10 * j, first.addDays(j)));
    records.push_back(attempt(4, 7, 60, QDate(2024, 1, 9)));
    BlockFigures figures = figuresOf(records);
    const ReportTarget paper{ReportKind::Printer, 11339, 16271, 2.4};
    const double W = paper.width, R = paper.height / 3, T = 0.05 * paper.height;
    const ReportBlock block = layoutReportBlock(paper, T, figures);
    // First the newest date and the two ends of the axis, where a maximum of 100 gives 110. Then
    // the first, third and seventh bests are labelled with time and date. 2024/01/01 is written in
    // full because the year differs from the label before; 01/05 is in the same year and drops it.
    EXPECT_EQ(texts(block.graph.texts),
              (std::vector<std::string>{"2024/01/09", "0秒", "110秒", "100秒", "2023/12/30", "80秒",
                                        "2024/01/01", "40秒", "01/05"}));
    const ReportDot &last = block.graph.dots.back();
    // The newest date stands just under the axis, which is at 0.8 R. The last best's own date
    // hangs below its dot.
    EXPECT_EQ(block.graph.texts[0].at, QPointF(last.at.x() - 0.0125 * W, T + 0.815 * R));
    EXPECT_EQ(block.graph.texts.back().at, QPointF(last.at.x() - 0.0125 * W, last.at.y() + 0.07 * R));
    // Paper: thicker points, a larger caption, lines closer together.
    EXPECT_EQ(last.pixels, 30);
    EXPECT_EQ(textOf(block, "ことわざ")->points, 18);
    // On the screen the same step is 0.08 R.
    EXPECT_NEAR(textOf(block, "タイム")->at.y() - textOf(block, "回数")->at.y(), 0.06 * R, 1e-6);
}

TEST(ReportBlocks, AHeadingSaysWhereAndWhenAndALegendNamesTheDots)
{
    const double T = 0.05 * Screen.height, R = Screen.height / 3;
    const ReportBlock block = layoutReportBlock(Screen, T, figuresOf({attempt(1, Level, 40)}));
    const ReportText *where = textOf(block, "本校");
    ASSERT_TRUE(where);
    EXPECT_EQ(where->text, "本校　2024/05/10");
    // Right-aligned on the name's line.
    EXPECT_NEAR(textBox(*where).right(), 0.995 * Screen.width, 1e-6);
    EXPECT_NEAR(textBox(*where).bottom(), textBox(block.frame.texts[0]).bottom(), 1e-6);
    // The second place on the page has no heading, so the school's name must not be found there.
    EXPECT_FALSE(
        textOf(layoutReportBlock(Screen, 0.35 * Screen.height, figuresOf({attempt(1, Level, 40)})), "本校"));

    // Under the graph, a red dot before "自己ベスト" and a blue one before "その他の回".
    ASSERT_EQ(block.frame.dots.size(), 2u);
    const ReportText *names[] = {textOf(block, "自己ベスト"), textOf(block, "その他の回")};
    const unsigned colours[] = {ReportRed, ReportBlue};
    // Each dot must be left of its name and within the height of the name's text. The text itself
    // lies between the horizontal axis and the lower edge of the graph area.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(names[i]);
        const ReportDot &dot = block.frame.dots[size_t(i)];
        EXPECT_EQ(dot.colour, colours[i]);
        const QRectF box = textBox(*names[i]);
        EXPECT_LT(dot.at.x(), box.left());
        EXPECT_GT(dot.at.y(), box.top());
        EXPECT_LT(dot.at.y(), box.bottom());
        EXPECT_GT(box.top(), T + 0.8 * R);
        EXPECT_LE(box.bottom(), block.graphArea.bottom() + 1e-6);
    }
}

TEST(ReportBlocks, NoTwoTextsOfABlockOverlap)
{
    const QDate day(2024, 3, 1);
    std::vector<ResultRecord> manyBests;
    // The times fall by 9 seconds from 300 to 39, so all thirty are bests and compete for labels.
    for (int j = 0; j < 30; ++j) manyBests.push_back(attempt(1, Level, 300 - 9 * j, day.addDays(j)));
    struct Case {
        const char *what;
        std::vector<ResultRecord> records;
        const char *name;
    };
    const std::vector<Case> cases{
        {"a single attempt", {attempt(1, Level, 57, day)}, "あい"},
        {"a first best just under the scale",
         {attempt(1, Level, 97, day), attempt(1, Level, 60, day.addDays(1))},
         "あい"},
        {"many bests", manyBests, "あい"},
        {"a long name",
         {attempt(1, Level, 57, day), attempt(1, Level, 50, day.addDays(1))},
         "寿限無寿限無五劫の擦り切れ海砂利水魚"},
        {"no attempt", {attempt(2, Level, 80, day)}, "あい"},
    };
    const ReportTarget paper{ReportKind::Printer, 11339, 16271, 2.4};
    for (const ReportTarget &target : {Screen, paper})
        for (const Case &c : cases) {
            BlockFigures figures = figuresOf(c.records);
            figures.studentName = QString::fromUtf8(c.name);
            // Ranks and points are filled in so that their lines carry text and take part in the
            // comparison.
            figures.figures = {QStringLiteral("  2"), QStringLiteral("  1"), 120, 540, 3};
            const ReportBlock block = layoutReportBlock(target, 0.05 * target.height, figures);
            std::vector<ReportText> all = block.frame.texts;
            // Texts of the frame and of the graph are tested against each other too. Boxes that
            // only touch do not intersect, so the note right under its line passes.
            all.insert(all.end(), block.graph.texts.begin(), block.graph.texts.end());
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j)
                    EXPECT_FALSE(textBox(all[i]).intersects(textBox(all[j])))
                        << c.what << ": " << all[i].text.toStdString() << " / " << all[j].text.toStdString();
            // Not moved out of the graph, where they would be cut off.
            for (const ReportText &text : block.graph.texts)
                EXPECT_TRUE(block.graphArea.contains(textBox(text)))
                    << c.what << ": " << text.text.toStdString();
        }
}

TEST(ReportPages, ThreeBlocksToAPageAndANewPageBeforeTheFourth)
{
    struct Expected {
        int level;
        double top;
        bool newPage;
    };
    // Position 0 stands for level 1, so levels 1, 3, 4, 5 and 7 are selected.
    const std::vector<bool> selected{true, false, true, true, true, false, true};
    const std::vector<PlacedBlock> blocks = placeReportBlocks(selected, 1, 24, 1000);
    // A block takes 0.3 of the page height of 1000, starting at 50. The fourth block, level 5,
    // starts again at 50 on a new page, and level 7 follows it.
    const std::vector<Expected> expected{
        {1, 50, false}, {3, 350, false}, {4, 650, false}, {5, 50, true}, {7, 350, false}};
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].level, expected[i].level);
        EXPECT_DOUBLE_EQ(blocks[i].top, expected[i].top) << i;
        EXPECT_EQ(blocks[i].newPageBefore, expected[i].newPage) << i;
    }
    // Five levels are selected but the last one allowed is 4, so the fifth gets no block.
    EXPECT_EQ(placeReportBlocks({true, true, true, true, true}, 1, 4, 1000).size(), 4u);
    EXPECT_TRUE(placeReportBlocks({false, false}, 1, 24, 1000).empty());
}

// A whole block from a results file of more than 20000 records, as the report reads it.
class ReportFromFile : public ResultsFolder {
protected:
    ReportFromFile() { resultTables().clear(); }
    ~ReportFromFile() override { resultTables().clear(); }
    SmallClass small;
};

TEST_F(ReportFromFile, ReadsEveryRecordForTheGraphAndTheNewestForTheCount)
{
    std::vector<ResultRecord> records{attempt(1, Level, 500)};
    // With the records before and after, the file holds one more than NewestRecordsForStudent. The
    // 500 seconds at the front are left out of the student's count but not of the graph.
    for (int i = 0; i < NewestRecordsForStudent - 1; ++i) records.push_back(attempt(2, 3, 60));
    records.push_back(attempt(1, Level, 100));
    writeBytes(path, recordBytes(records));
    // Only student 1 has a time, which makes the rank 1 sure.
    for (int b = 1; b <= 4; ++b) resultTables().bestTime[Level][b] = b == 1 ? 100 : TimedOut;
    // Counted from 1 with an empty first place. The last two make up the caption, joined by a
    // space.
    const QString names[] = {QString(), QStringLiteral("ことわざ"), QStringLiteral("レベル１－1")};
    // Holds pointers to the shared tables and a span over names, so names has to outlive the call
    // below.
    ReportSources sources{small.reportClass(),
                          &resultTables(),
                          &summaryTables(),
                          path,
                          24,
                          QStringLiteral("ことわざ"),
                          std::span(names).first(3),
                          Now,
                          QStringLiteral("本校")};
    std::vector<std::pair<qint64, qint64>> steps;
    bool between = false;
    LevelFiguresBook book;
    const std::optional<ReportBlock> block =
        reportBlock(sources, 1, Level, 0.05 * Screen.height, Screen, book,
                    {[&](qint64 value, qint64 maximum) { steps.emplace_back(value, maximum); },
                     [&] { between = steps.size() == 1; }});
    ASSERT_TRUE(block);
    // The count is 1 while the graph has two dots: the count reads the newest records and the
    // graph the whole file.
    EXPECT_EQ(block->statistics[0], "回数　　　　　　　  1回");
    EXPECT_EQ(block->graph.dots.size(), 2u);
    EXPECT_EQ(block->frame.texts[2].text, "ことわざ レベル１－1");
    EXPECT_EQ(block->statistics[2], "　　順位　　　　    1位");
    EXPECT_TRUE(between);
    // The last progress call is still short of its maximum, so a caller cannot wait for the two
    // values to meet.
    EXPECT_EQ(steps.back(), (std::pair<qint64, qint64>{20001, 22002}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
