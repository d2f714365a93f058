/*
 * Checks the lists shown for a class: rankings by best time and by points, and the attempts of
 * today or of a period. Expected lines are written out in full, so widths, marks and order are
 * tested together. The ranking tests fill the shared result and summary tables through best() and
 * points(), and their fixture clears these around each test. The attempt tests pass records
 * directly and take only the level's target time from the criteria.
 */
#include "core/list_order.h"
#include "reports/result_lists.h"
#include "tests/rules/result_files.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// A small class of school year 2024: students 1 and 2 in grade 3, 3 and 4 in grade 4; student
// 5 is on the roster but not listed.
struct SmallClass {
    SmallClass()
    {
        // The names carry blanks at either end, and one has seven characters, so the lists must
        // pad or cut them to five. Slot 0 belongs to no student.
        const char *given[] = {"", "あい ", "かき", "さしすせそたち", " なに ", "ぬね"};
        for (int b = 1; b <= 5; ++b) {
            names[b] = QString::fromUtf8(given[b]);
            birthYears[b] = b <= 2 ? 2015 : 2014;
        }
    }
    ListClass listed() const { return {order, names, birthYears, 2024}; }
    std::vector<qint16> order{1, 2, 3, 4};
    std::vector<QString> names = std::vector<QString>(StudentSlots);
    std::vector<qint16> birthYears = std::vector<qint16>(StudentSlots);
};
const SmallClass Class;

std::vector<std::string> texts(const QStringList &lines)
{
    std::vector<std::string> out;
    for (const QString &line : lines) out.push_back(line.toStdString());
    return out;
}
std::vector<std::string> texts(const ListLines &lines)
{
    return texts(lines.toStringList());
}

class Rankings : public ::testing::Test {
protected:
    // Both tables are global, so they are cleared before each test as well as after it.
    Rankings()
    {
        results.clear();
        summaries.clear();
    }
    ~Rankings() override
    {
        results.clear();
        summaries.clear();
    }
    // Sets the times of students 1, 2 and so on. Students beyond the end of the list keep the time
    // they had.
    void best(std::initializer_list<qint32> times)
    {
        int b = 1;
        for (qint32 t : times) results.bestTime[Level][b++] = t;
    }
    void points(int b, qint32 today, qint32 total)
    {
        summaries.cell(Level, b).todayPoints = today;
        summaries.cell(Level, b).totalPoints = total;
    }

    static constexpr int Level = 2;
    ResultTable &results = resultTables();
    SummaryTables &summaries = summaryTables();
};

} // namespace

TEST(ListOrder, TextOrderIsByCodeUnitAndLeaderboardsByRank)
{
    // A half-width blank sorts before the digits, so right-aligned times come out in order of
    // their numbers. A full-width blank sorts after the digits, which puts time-outs last.
    QStringList lines{QStringLiteral("　　× 09:00"), QStringLiteral("1234秒"), QStringLiteral("  57秒"),
                      QStringLiteral(" 123秒")};
    sortListLines(lines);
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"  57秒", " 123秒", "1234秒", "　　× 09:00"}));
    struct Row {
        int rank;
        std::string text;
    };
    // The text cannot be the key here: rank 100 shows as 00 and would come before 10. Rank 0 means
    // no rank and goes to the end.
    std::vector<Row> board{{0, "--a"}, {100, "00"}, {10, "10"}, {0, "--b"}, {2, " 2"}, {2, " 2b"}};
    sortLeaderboard(board);
    std::vector<std::string> sorted;
    for (const Row &row : board) sorted.push_back(row.text);
    EXPECT_EQ(sorted, (std::vector<std::string>{" 2", " 2b", "10", "00", "--a", "--b"}));
    EXPECT_EQ(rightAligned(QStringLiteral("57"), 6).toStdString(), "    57");
    // A text that is too long loses its first characters, not its last.
    EXPECT_EQ(rightAligned(QStringLiteral("1234567"), 6).toStdString(), "234567");
}

TEST_F(Rankings, EqualBestTimesShareARankAndStudentsWithoutAResultComeLast)
{
    // Two times of 50 share rank 1 and the next student has rank 3. The student given to
    // ResultLists is marked with a dot, the others with the digit of their grade.
    best({50, TimedOut, 50, 60});
    const ResultLists lists(Class.listed(), 1, QStringLiteral("全学年"));
    const ListLines ranking = lists.bestTimeRanking(Level, results);
    EXPECT_EQ(texts(ranking), (std::vector<std::string>{" 1●あい　　　    50 ●", " 1④さしすせそ    50 　",
                                                        " 3④ なに　　    60 　", "--③かき　　　------ 　"}));
    EXPECT_EQ(ranking.markedRow(), 0);
    // Only students 1 and 2 change; 3 and 4 keep 50 and 60. Student 1 now ranks after the three
    // real times, yet still has a rank, unlike a student who timed out.
    best({NoPointsFrom, 40});
    const ListLines later = lists.bestTimeRanking(Level, results);
    EXPECT_EQ(later.line(3).toStdString(), " 4●あい　　　*失敗* ●");
    EXPECT_EQ(later.markedRow(), 3);
    // The earlier ranking keeps the lines it was built with.
    EXPECT_EQ(ranking.line(0).toStdString(), " 1●あい　　　    50 ●");
}

TEST_F(Rankings, RanksFromTenOnStayInOrder)
{
    std::vector<qint16> order(120);
    std::iota(order.begin(), order.end(), qint16(1));
    // Student 110 is the fastest with 890 and student 1 the slowest with 999, so the ranking runs
    // against the roster. The last ten have no time and no rank.
    for (int b = 1; b <= 120; ++b) results.bestTime[Level][b] = b <= 110 ? 1000 - b : TimedOut;
    const QStringList lines =
        ResultLists({order, Class.names, Class.birthYears, 2024}, 0, QStringLiteral("全学年"))
            .bestTimeRanking(Level, results)
            .toStringList();
    ASSERT_EQ(lines.size(), 120);
    for (int i = 0; i < 110; ++i)
        EXPECT_EQ(lines[i].left(2), rightAligned(QString::number(i + 1), 2)) << i; // rank 100 shows "00"
    for (int i = 110; i < 120; ++i) EXPECT_EQ(lines[i].left(2), QStringLiteral("--")) << i;
}

// Ranks are given in the whole class before the group is picked: students 3 and 4 hold ranks 1 and
// 2, so grade 3 starts at rank 3. A group without students gives an empty list.
TEST_F(Rankings, StudentsOutsideTheGradeGroupKeepTheirPositions)
{
    best({70, 60, 40, 50});
    EXPECT_EQ(texts(ResultLists(Class.listed(), 0, QStringLiteral("小３")).bestTimeRanking(Level, results)),
              (std::vector<std::string>{" 3③かき　　　    60 　", " 4③あい　　　    70 　"}));
    EXPECT_TRUE(ResultLists(Class.listed(), 0, QStringLiteral("中学生全体"))
                    .bestTimeRanking(Level, results)
                    .isEmpty());
}

TEST_F(Rankings, PointsRankByTotalOrByTodayWithTiesSharingARank)
{
    points(1, 5, 30);
    points(2, 0, 40);
    points(3, 9, 30);
    points(4, 0, 0);
    const ResultLists lists(Class.listed(), 4, QStringLiteral("全学年"));
    // Students 1 and 3 tie at 30 in total and share rank 2. The points of today, 9 against 5,
    // decide who stands first, but not the rank.
    const ListLines byTotal = lists.pointsRanking(Level, RankingBasis::Total, summaries);
    EXPECT_EQ(texts(byTotal), (std::vector<std::string>{" 1③かき　　　  0/   40", " 2④さしすせそ  9/   30",
                                                        " 2③あい　　　  5/   30", " 4● なに　　  0/    0"}));
    EXPECT_EQ(byTotal.markedRow(), 3);
    // By today the roles are swapped: 2 and 3 share rank 1 with 9 points, and the total of 40 puts
    // student 2 first.
    points(2, 9, 40);
    const ListLines byToday = lists.pointsRanking(Level, RankingBasis::Today, summaries);
    EXPECT_EQ(texts(byToday), (std::vector<std::string>{" 1③かき　　　  9/   40", " 1④さしすせそ  9/   30",
                                                        " 3③あい　　　  5/   30"}));
    // Student 4 has no points today and no line.
    EXPECT_EQ(byToday.markedRow(), -1);
}

TEST_F(Rankings, ALargeClassRanksByPointsWithTiesInRosterOrder)
{
    // 900 students in a shuffled roster order, named by their numbers, with points drawn
    // from small ranges so that most of them tie with others.
    constexpr int Students = 900;
    std::vector<qint16> order(Students);
    std::iota(order.begin(), order.end(), qint16(1));
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937 draw(7);
    std::shuffle(order.begin(), order.end(), draw);
    std::vector<QString> names(StudentSlots);
    std::vector<qint16> birthYears(StudentSlots);
    for (int b = 1; b <= Students; ++b) {
        names[size_t(b)] = QString::number(b);
        points(b, qint32(draw() % 4) * 7, qint32(draw() % 30) * 100);
    }
    const ResultLists lists({order, names, birthYears, 2024}, 0, QStringLiteral("全学年"));
    for (const RankingBasis basis : {RankingBasis::Total, RankingBasis::Today}) {
        const bool byTotal = basis == RankingBasis::Total;
        // The points ranked by come first in the pair and the other kind breaks ties, so comparing
        // pairs gives the expected order.
        const auto pointsOf = [&](int b) {
            const SummaryCell &cell = summaries.at(Level, b);
            return byTotal ? std::pair{cell.totalPoints, cell.todayPoints}
                           : std::pair{cell.todayPoints, cell.totalPoints};
        };
        // The order a stable sort of the roster by the two points, higher first, gives.
        std::vector<int> expected(order.begin(), order.end());
        // Stability matters: students equal in both kinds of points must stay in the shuffled
        // roster order they started in.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return pointsOf(a) > pointsOf(b); });
        // The ranking by today leaves out students without points today, while the one by total
        // keeps zeros.
        if (!byTotal) std::erase_if(expected, [&](int b) { return pointsOf(b).first == 0; });
        // The lines hold no student number, so it is read back from the name. At most three digits
        // fit whole into the five places of a name.
        std::vector<int> shown;
        for (const QString &line : lists.pointsRanking(Level, basis, summaries).toStringList())
            shown.push_back(line.mid(3, 5).remove(u'　').toInt()); // rank, mark, then the name
        EXPECT_EQ(shown, expected) << (byTotal ? "by total" : "by today");
    }
}

// Level 2 has a target time of 60 seconds for all these tests, and student 1 is the one marked.
class AttemptLists : public ResultsFolder {
protected:
    AttemptLists() { criteria[2].TargetTime = 60; }
    CriteriaTable criteria{};
    const ResultLists lists{Class.listed(), 1, QStringLiteral("全学年")};
};

TEST_F(AttemptLists, TodaysListShowsTimesClockAndPointsAndATimeOutAsACross)
{
    // The attempt of the day before and the one on level 3 must drop out. Student 5 appears
    // although not listed, and student 9, who has no name, gets blanks. With the target of 60, 57
    // seconds earn 5 points, 61 earn 4 and 120 earn 1.
    const std::vector<ResultRecord> records{
        attempt(1, 2, TimedOut, TestDay, QTime(9, 5)), attempt(3, 2, 57, TestDay, QTime(10, 15)),
        attempt(4, 2, 120, TestDay, QTime(16, 30)),    attempt(1, 2, 30, TestDay.addDays(-1)),
        attempt(5, 2, 65, TestDay, QTime(8, 30)),      attempt(1, 3, 30, TestDay),
        attempt(9, 2, 61, TestDay, QTime(8, 0))};
    EXPECT_EQ(texts(lists.todayList(2, records, criteria, TestDay)),
              (std::vector<std::string>{"  57秒 10:15④さしすせそ④5", "  61秒 08:00　　　　　　4",
                                        "  65秒 08:30④ぬね　　　④4", " 120秒 16:30④なに　　　④1",
                                        "　　× 09:05●あい　　　●"}));
    // Only students 1 and 2 are in this grade and student 2 did not play, so one line remains.
    EXPECT_EQ(
        texts(
            ResultLists(Class.listed(), 1, QStringLiteral("小３")).todayList(2, records, criteria, TestDay)),
        (std::vector<std::string>{"　　× 09:05●あい　　　●"}));
}

TEST_F(AttemptLists, ThisWeekStartsOnMonday)
{
    // The records up to the day of each case: the Sunday before, the Monday, the Sunday after.
    const QDate monday(2024, 5, 13), sunday(2024, 5, 19);
    // The first record lies on the Sunday before and must be missing in both cases. On Monday the
    // period is that day alone; on Sunday it reaches back six days.
    const std::vector<ResultRecord> records{attempt(1, 2, 57, monday.addDays(-1)), attempt(1, 2, 58, monday),
                                            attempt(1, 2, 59, sunday)};
    struct Case {
        QDate today;
        size_t recordsSoFar;
        std::vector<std::string> lines;
    };
    for (const Case &c : {Case{monday, 2, {"  58秒 05/13●あい　　　●5"}},
                          Case{sunday, 3, {"  58秒 05/13●あい　　　●5", "  59秒 05/19●あい　　　●5"}}}) {
        const QDateTime now(c.today, QTime(15, 0));
        EXPECT_EQ(texts(lists.periodList(2, ViewType::Times, periodDays(Period::ThisWeek, c.today),
                                         std::span(records).first(c.recordsSoFar), criteria, now)),
                  c.lines);
    }
}

TEST_F(AttemptLists, ThePointsViewLeadsWithPoints)
{
    // Ordered by points as right-aligned text, so 5 comes before 55 and the attempt without points
    // is last. A time of 0 earns the full 55.
    const std::vector<ResultRecord> records{attempt(2, 2, 57), attempt(2, 2, 99998), attempt(1, 2, 0)};
    EXPECT_EQ(
        texts(lists.periodList(2, ViewType::Points, 30, records, criteria, QDateTime(TestDay, QTime(15, 0)))),
        (std::vector<std::string>{"    5 05/10③かき　　　③57秒", "   55 05/10●あい　　　●0秒",
                                  "　　× 05/10③かき　　　③"}));
}

TEST_F(AttemptLists, ASlowLevelScoresTheWholeResultTime)
{
    criteria[3].TargetTime = 2000;
    // Against 2000 seconds, 1500 earn 0.25^3 x 50 + 5 = 5.78, shown as 5, and 1234 earn 7. The two
    // views therefore list the same attempts in opposite order.
    const std::vector<ResultRecord> records{attempt(1, 3, 1500), attempt(1, 3, 1234, TestDay, QTime(9, 0))};
    const QDateTime now(TestDay, QTime(15, 0));
    EXPECT_EQ(texts(lists.periodList(3, ViewType::Points, 30, records, criteria, now)),
              (std::vector<std::string>{"    5 05/10●あい　　　●1500秒", "    7 05/10●あい　　　●1234秒"}));
    EXPECT_EQ(texts(lists.todayList(3, records, criteria, TestDay)),
              (std::vector<std::string>{"1234秒 09:00●あい　　　●7", "1500秒 16:30●あい　　　●5"}));
}

TEST_F(AttemptLists, TheNewestRecordsAreReadAndAFaultCallsTheTeacher)
{
    writeBytes(path, recordBytes({attempt(1, 2, 50), attempt(1, 2, 51), attempt(1, 2, 52)}));
    // Two of three records are asked for: the oldest is skipped and the rest stay in the order of
    // the file.
    const std::optional<std::vector<ResultRecord>> read = readNewestResults(path, 2);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].resultTime, 51);
    EXPECT_EQ((*read)[1].resultTime, 52);

    // Each call of the hook hands out the next error, then 0 for no fault. EBUSY is tried again
    // after a wait of 1000 ms; EIO ends the reading at once, which is why only one wait is noted
    // and one message shown.
    std::vector<int> faults{EBUSY, EIO};
    platform::record_reads::setFaultForTesting([&](platform::record_reads::Stage) {
        const int next = faults.empty() ? 0 : faults.front();
        if (!faults.empty()) faults.erase(faults.begin());
        return next;
    });
    EXPECT_FALSE(readNewestResults(path, 2));
    EXPECT_EQ(waits, std::vector<int>{1000});
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("先生を呼びなさい"))) << shownText();
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("57"))) << shownText();
    EXPECT_FALSE(messages.ended);
}
