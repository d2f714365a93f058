/*
 * Tests the rule that turns one attempt's time into points and the tables that sum those points
 * per level and student. Pure point calculations come first, then the tables on their own, then
 * whole runs that write result records to a file, compute the summaries and read the cells back.
 * Those runs share one set of summary tables, so each run has to start by emptying what the one
 * before left. The later cases compare the sums with the result screen's line, push them to the
 * edge of 32 bits and use the program's own folder, criteria and clock.
 */
#include "core/shared_state.h"
#include "drill/result_evaluation.h"
#include "platform/clock.h"
#include "records/summaries.h"
#include "school/installation_results.h"
#include "tests/rules/result_files.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Builds a criteria row from the values the tests vary. The windows are passed as text because an
// empty window is a case of its own beside "0".
CriteriaRow level(qint32 target, float rate = 1, const char *recent = "14", const char *limit = "1")
{
    CriteriaRow row;
    row.TargetTime = target;
    row.PointRate = rate;
    row.RecentWindowDays.text = QString::fromUtf8(recent);
    row.LimitWindowDays.text = QString::fromUtf8(limit);
    return row;
}

// The moment most runs take as the present: mid-afternoon, so an attempt can be later than now and
// still fall on today's date.
const QDateTime Now(TestDay, QTime(15, 0));

} // namespace

TEST(AttemptPoints, FollowTheTargetTime)
{
    struct Case {
        qint32 target, result;
        int points;
    };
    // With a target of 100 the steps lie at the target, at twice it and at ten times it: 100 earns
    // 5, 101 to 199 earn 4, 200 to 999 earn 1 and 1000 earns 0. Below the target the points climb,
    // 11 at half the time and 55 at 0. The results 99998 and 99999 earn nothing whatever the
    // target: against 100000, 99997 still earns 5 but 99998 earns 0.
    for (const Case c :
         {Case{100, 100, 5}, Case{100, 50, 11}, Case{100, 150, 4}, Case{100, 101, 4}, Case{100, 199, 4},
          Case{100, 200, 1}, Case{100, 999, 1}, Case{100, 1000, 0}, Case{100, 0, 55}, Case{100, 99999, 0},
          Case{100, 6000, 0}, Case{700, 6000, 1}, Case{700, 99997, 0}, Case{100000, 99998, 0},
          // slow levels: the whole result time counts, however many digits
          Case{2000, 1500, 5}, Case{2000, 1234, 7}, Case{2000, 57, 50}, Case{1000, 1000, 5},
          Case{1000, 999, 5}, Case{1000, 500, 11}, Case{1500, 1000, 6}, Case{1000, 1001, 4},
          Case{1000, 9999, 1}, Case{1000, 10000, 0}, Case{10000, 0, 55}, Case{100000, 99997, 5},
          Case{100000, 50000, 11},
          // a time edited below 0 is faster than 0
          Case{100, -5, 62}, Case{100, -100, 405},
          // a target of 0: a result of 0 is as fast as it gets
          Case{0, 0, 55}, Case{0, 1, 0}})
        EXPECT_EQ(basePoints(c.target, c.result), c.points) << c.target << "/" << c.result;
}

TEST(AttemptPoints, ApplyThePointRateRoundedDown)
{
    struct Case {
        float rate;
        qint32 result;
        double points;
    };
    // The rate multiplies the base points and the fraction is dropped: 5 × 1.5 = 7.5 gives 7, and
    // 11 × 1.5 = 16.5 gives 16. A rate of 0 wipes out even the 55 points of a zero time.
    for (const Case c :
         {Case{1.5f, 100, 7}, Case{1.5f, 50, 16}, Case{2, 0, 110}, Case{0, 0, 0}, Case{1.5f, 99999, 0}})
        EXPECT_EQ(attemptPoints(level(100, c.rate), c.result), c.points) << c.rate << "/" << c.result;
}

TEST(SummaryTables, ClearEmptiesEveryCellWrittenSinceTheLastClear)
{
    // A private instance, so these checks neither see nor disturb the tables that summaryTables()
    // hands out.
    auto tables = std::make_unique<SummaryTables>();
    struct Place {
        int level, student;
    };
    // Cells are compared byte by byte with zeros, so a leftover in any field fails the check
    // without naming the fields.
    const std::vector<unsigned char> zeros(sizeof(SummaryCell));
    const auto expectClear = [&](const std::vector<Place> &places) {
        for (const Place p : places)
            EXPECT_EQ(std::memcmp(&tables->at(p.level, p.student), zeros.data(), zeros.size()), 0)
                << p.level << "/" << p.student;
    };
    // The first and last rows and cells, and every field.
    const std::vector<Place> first{{0, 0}, {1, 2500}, {17, MaxBangou}, {MaxLevel, 1}};
    // Each write touches a different field, one of them negative and one a fraction, since a clear
    // that looked only at counts or at positive sums would miss them.
    tables->cell(0, 0).todayPoints = -3;
    tables->cell(1, 2500).todayCount = 0.5f;
    tables->cell(17, MaxBangou).limitCount = 1;
    tables->cell(MaxLevel, 1) = {1, 2, 3, 4, 5, 6, 7, 8};
    tables->clear();
    expectClear(first);
    // Rows written after a clear are known again.
    tables->cell(17, 1).recentPoints = 1 << 30;
    // The second round uses other cells than the first, so a clear that only remembered its
    // earlier rows would leave these values standing.
    tables->cell(MaxLevel - 1, MaxBangou).doneCount = 2;
    EXPECT_TRUE(tables->rowWritten(17));
    EXPECT_FALSE(tables->rowWritten(18));
    tables->clear();
    expectClear({{17, 1}, {MaxLevel - 1, MaxBangou}});
    EXPECT_FALSE(tables->rowWritten(17));
}

TEST(SummaryTables, HoldAPlaceForEveryRecordOfAFullLoadApart)
{
    auto tables = std::make_unique<SummaryTables>();
    // As many places as a load holds records, spread over every level and student.
    const auto place = [](int k) { return std::pair{1 + k % MaxLevel, 1 + (k * 7919) % MaxBangou}; };
    for (int k = 0; k < SummaryTables::CellCapacity; ++k) {
        const auto [level, student] = place(k);
        // cell() is called twice for the same place. The second call has to find the place the
        // first one took; if it took another, the capacity would run out halfway through the loop.
        tables->cell(level, student).totalPoints += k + 1;
        tables->cell(level, student).doneCount += 1;
    }
    // Each place was given its own sum, k + 1, and a count of 1. Two records landing in one place
    // would show as a larger sum or a count of 2.
    for (int k : {0, 1, 4999, 5000, SummaryTables::CellCapacity - 1}) {
        const auto [level, student] = place(k);
        EXPECT_EQ(tables->at(level, student).totalPoints, k + 1) << k;
        EXPECT_EQ(tables->at(level, student).doneCount, 1) << k;
    }
    EXPECT_EQ(tables->at(2, 1).totalPoints, 0); // (2, 1) is no place of the loop
    // One place more than a load can fill is refused, and nothing written is lost by it.
    EXPECT_THROW(tables->cell(2, 1), std::length_error);
    // Reading with at() needs no place of its own: even with the tables full, an unwritten cell
    // reads as zero, whereas cell() throws.
    EXPECT_EQ(tables->at(2, 1).totalPoints, 0);
    EXPECT_EQ(tables->at(1, 1).totalPoints, 1);
    // A clear gives every place back.
    tables->clear();
    EXPECT_EQ(tables->at(place(7).first, place(7).second).totalPoints, 0);
    // The same cell that was refused while the tables were full now gets a place.
    tables->cell(2, 1).totalPoints = 9;
    EXPECT_EQ(tables->at(2, 1).totalPoints, 9);
}

// Fixture for whole runs. A test adjusts the criteria, calls run() with its records and reads the
// sums through s; the index into criteria is the level.
class Summaries : public ResultsFolder {
protected:
    Summaries()
    {
        // Level 2 gets windows of different lengths, two days and one day, so that swapping the
        // recent and limit sums would show.
        criteria[2] = level(100, 1, "2", "1");
        criteria[3] = level(700, 1.5f);
        criteria[4] = level(100, 1, "0", "");
    }
    // Replaces the result file with the given records and computes the summaries from it, so a
    // test can call it repeatedly. It returns false when the run was ended by an error.
    bool run(const std::vector<ResultRecord> &records)
    {
        writeBytes(path, recordBytes(records));
        return computeSummaries(path, criteria, Now, resultTables(), s);
    }
    CriteriaTable criteria{};
    // A reference to the shared tables: sums from an earlier run or test stay visible here until
    // the next run clears them.
    SummaryTables &s = summaryTables();
};

TEST_F(Summaries, CountCompletedAttemptsAndSumPointsPerWindow)
{
    const QDate yesterday = TestDay.addDays(-1);
    // Student 7 earns 5 and 5 today, 11 yesterday and 4 three days ago, 25 in all from 4 attempts.
    // The 99999 record adds neither a count nor points. The 23:59 attempt lies after the present
    // moment but counts, because windows go by date. The two-day window holds 3 attempts and 5 + 5
    // + 11 = 21 points, the one-day window 2 attempts and 10 points.
    ASSERT_TRUE(
        run({attempt(7, 2, 100), attempt(7, 2, 50, yesterday), attempt(7, 2, 150, TestDay.addDays(-3)),
             attempt(7, 2, 99999), attempt(7, 2, 100, TestDay, QTime(23, 59)), attempt(8, 2, 200)}));
    struct Row {
        const char *name;
        double actual, expected;
    };
    for (const Row r :
         {Row{"doneCount", double(s.at(2, 7).doneCount), 4},
          Row{"totalPoints", double(s.at(2, 7).totalPoints), 25}, Row{"todayCount", s.at(2, 7).todayCount, 2},
          Row{"todayPoints", double(s.at(2, 7).todayPoints), 10},
          Row{"recentCount", double(s.at(2, 7).recentCount), 3},
          Row{"recentPoints", double(s.at(2, 7).recentPoints), 21},
          Row{"limitCount", double(s.at(2, 7).limitCount), 2},
          Row{"limitPoints", double(s.at(2, 7).limitPoints), 10},
          Row{"other student", double(s.at(2, 8).totalPoints), 1}})
        EXPECT_EQ(r.actual, r.expected) << r.name;
    EXPECT_EQ(s.at(3, 7).totalPoints, 0);
    EXPECT_EQ(s.at(2, 9).doneCount, 0);
    EXPECT_EQ(resultTables().bestTime[2][7], 50); // the load ran with the summaries
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(Summaries, AWindowOfNDaysCoversTodayAndTheDaysBefore)
{
    struct Case {
        const char *window;
        int daysAgo;
        int counted;
    };
    // A window of N reaches back N - 1 days: "7" takes an attempt six days old and leaves out one
    // seven days old. "0" and an empty text cover no day, not even today.
    for (const Case c : {Case{"1", 1, 0}, Case{"2", 1, 1}, Case{"1", 0, 1}, Case{"0", 0, 0}, Case{"", 0, 0},
                         Case{"7", 6, 1}, Case{"7", 7, 0}}) {
        criteria[2] = level(100, 1, c.window, c.window);
        ASSERT_TRUE(run({attempt(7, 2, 100, TestDay.addDays(-c.daysAgo))}));
        EXPECT_EQ(s.at(2, 7).recentCount, c.counted) << c.window << "/" << c.daysAgo;
        EXPECT_EQ(s.at(2, 7).recentPoints, 5 * c.counted) << c.window << "/" << c.daysAgo;
        EXPECT_EQ(s.at(2, 7).limitCount, c.counted) << c.window << "/" << c.daysAgo;
        // The total has no window, so the attempt's 5 points are there in every case.
        EXPECT_EQ(s.at(2, 7).totalPoints, 5);
    }
}

TEST_F(Summaries, ASlowCorrectedResultEarnsPointsWithoutCounting)
{
    criteria[2] = level(100);
    // On level 3, with a target of 700, both 6000 and 5999 earn a base point, but only 5999 raises
    // the counts. On level 2, with a target of 100, 6000 is past ten times the target and earns
    // nothing either. Multiplying after summing would give 2 × 1.5 = 3 instead of 2.
    ASSERT_TRUE(run({attempt(7, 3, 6000), attempt(7, 2, 6000), attempt(7, 3, 5999)}));
    EXPECT_EQ(s.at(3, 7).doneCount, 1);
    EXPECT_EQ(s.at(3, 7).todayCount, 1);
    EXPECT_EQ(s.at(3, 7).totalPoints, 2); // 1 + 1 before the multiplier of 1.5, each rounded down
    EXPECT_EQ(s.at(2, 7).doneCount, 0);
    EXPECT_EQ(s.at(2, 7).totalPoints, 0);
}

TEST_F(Summaries, StartFromZeroEveryRun)
{
    // The records with student 0 or level 0 must not stop the run, and the one for student 0
    // leaves no points in that student's cell.
    ASSERT_TRUE(run({attempt(7, 2, 100), attempt(0, 2, 100), attempt(7, 0, 100)}));
    EXPECT_EQ(s.at(2, 7).totalPoints, 5);
    EXPECT_EQ(s.at(2, 0).totalPoints, 0);
    ASSERT_TRUE(run({attempt(8, 2, 100)}));
    // The second file has no record of student 7, so these zeros can come only from the tables
    // being emptied at the start of the run.
    EXPECT_EQ(s.at(2, 7).totalPoints, 0);
    EXPECT_EQ(s.at(2, 7).doneCount, 0);
    EXPECT_EQ(s.at(2, 7).todayCount, 0);
    EXPECT_EQ(s.at(2, 8).totalPoints, 5);
}

TEST_F(Summaries, ASumBeyondThirtyTwoBitsEndsTheProgram)
{
    criteria[2] = level(100, 4e8f);
    // The first attempt gives 5 × 400,000,000 = 2,000,000,000, which still fits in 32 bits. The
    // second, at 55 times the rate, does not, so the message has to name the second record by its
    // position, date, time, student and level.
    EXPECT_FALSE(run({attempt(7, 2, 100), attempt(7, 2, 0, TestDay, QTime(16, 30, 5))}));
    EXPECT_EQ(shownText(),
              "回数求7オーバーフローしました。6/date2024/05/10/i=2/time=16:30:05/name=/Bangou=7/level=2/"
              "time=0errline7");
    // The stop line carries the file's path in front of the same text that was shown, so the two
    // must stay in step.
    EXPECT_EQ(messages.stopLines, QStringList{QStringLiteral("成績ファイル: ") + path + QStringLiteral(": ") +
                                              messages.shown.value(0).text});
    EXPECT_TRUE(messages.ended);
}

// The result screen's line and the level menu's totals come from the same points, on slow
// levels too.
TEST_F(Summaries, CountThePointsTheResultScreenShows)
{
    struct Case {
        qint32 target;
        float rate;
        qint32 result;
        const char16_t *line;
    };
    // The rates are applied to the base points and rounded down here as well: 7 × 1.5 = 10.5 is
    // shown as 10, and 26 × 2 as 52.
    for (const Case c :
         {Case{2000, 1, 1500, u"獲得ポイント：5点×1→5点"},
          Case{2000, 1.5f, 1234, u"獲得ポイント：7点×1.5→10点"},
          Case{1000, 1, 999, u"獲得ポイント：5点×1→5点"}, Case{1000, 2, 250, u"獲得ポイント：26点×2→52点"},
          Case{5000, 1, 4999, u"獲得ポイント：5点×1→5点"}, Case{1000, 1, 1999, u"獲得ポイント：4点×1→4点"}}) {
        criteria[5] = level(c.target, c.rate);
        ASSERT_TRUE(run({attempt(7, 5, c.result)}));
        const QString line = pointsLine(criteria[5], c.result);
        EXPECT_EQ(line, QString::fromUtf16(c.line)) << c.target << "/" << c.result;
        // Takes the number after the arrow, without the closing 点, and compares it with the sum.
        // This works because each run holds a single attempt made today, so the day's sum is that
        // attempt's points.
        EXPECT_EQ(line.section(u'→', 1).chopped(1).toInt(), s.at(5, 7).todayPoints)
            << c.target << "/" << c.result;
        EXPECT_EQ(s.at(5, 7).todayPoints, s.at(5, 7).totalPoints);
    }
}

// The criteria editor's ranges hold the largest class: every loaded record an attempt of
// 0 seconds by one student on one level, at the highest point rate and the longest windows
// and times. One step past the highest rate the sums leave 32 bits.
TEST_F(Summaries, TheLargestClassAtTheEdgesOfTheCriteriaRangesStaysWithinTheSums)
{
    // The 'f' format with no decimals writes the limits as plain digits; the default format could
    // switch to an exponent for large numbers. Each numbered marker is filled wherever it occurs,
    // so %1 and %3 both set two columns.
    const QString text =
        QStringLiteral("%1,%1,2147483647,32767,%2,32767,2147483647,%3,%3,,,\r\n")
            .arg(QString::number(LongestCriteriaTime, 'f', 0), QString::number(HighestPointRate, 'f', 0),
                 QString::number(LongestWindowDays, 'f', 0));
    // Columns are numbered from 1 but section() counts from 0, hence the column - 1. An empty
    // answer means the editor accepts the value, which ties this test to the ranges the editor
    // really allows.
    for (int column = 1; column <= 9; ++column)
        EXPECT_EQ(criteriaValueProblem(column, text.section(u',', column - 1, column - 1)), QString())
            << column;
    const QString criteriaPath = dir.filePath(QStringLiteral("タイム回数データ.txt"));
    writeBytes(criteriaPath, text.toLatin1());
    loadCriteria(criteriaPath, criteria); // slot 0 takes the line; level 1 keeps its zeros
    // The attempts below are on level 2, so the row loaded into slot 0 is copied there.
    criteria[2] = criteria[0];
    // Identical records are not merged: each of them adds its own points and its own count.
    const std::vector<ResultRecord> records(ResultTable::Slots, attempt(7, 2, 0));
    ASSERT_TRUE(run(records));
    // The rate is applied and cut to a whole number per attempt before multiplying by the number
    // of records, as the run does. The product itself has to fit in qint32, which is the limit
    // being tested.
    const qint32 expected = ResultTable::Slots * qint32(55 * HighestPointRate);
    EXPECT_EQ(s.at(2, 7).totalPoints, expected);
    EXPECT_EQ(s.at(2, 7).recentPoints, expected);
    EXPECT_EQ(s.at(2, 7).limitPoints, expected);
    EXPECT_EQ(s.at(2, 7).doneCount, ResultTable::Slots);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The same records with the rate one higher must fail, which shows that the highest rate is
    // the real edge and not merely a value that happens to fit.
    criteria[2].PointRate = float(HighestPointRate + 1);
    EXPECT_FALSE(run(records));
    EXPECT_TRUE(messages.ended);
}

TEST_F(Summaries, ATimeEditedFarBelowZeroEndsTheRunInsteadOfWrapping)
{
    // The smallest qint32 lies 2,147,483,649 below a target of 1, a distance that itself no longer
    // fits in 32 bits. The run has to stop with the overflow message rather than store a wrapped
    // sum.
    criteria[2] = level(1);
    EXPECT_FALSE(run({attempt(7, 2, std::numeric_limits<qint32>::min())}));
    EXPECT_TRUE(QString::fromStdString(shownText()).startsWith(u"回数求7オーバーフローしました。6"))
        << shownText();
    EXPECT_TRUE(messages.ended);
}

TEST_F(Summaries, TheProgramsRunUsesItsFolderCriteriaAndClock)
{
    resetSharedState();
    // The run without arguments takes its inputs from the shared state, so the folder, ending in a
    // slash, and the criteria have to be set before it is called.
    sharedState().ProgramDataFolder = dir.path() + u'/';
    sharedState().Criteria[2] = level(100);
    // The clock is put one day after the usual moment, so only a run that really asks the clock
    // treats the second attempt as today's.
    platform::setClockForTesting([] { return Now.addDays(1); });
    writeBytes(path, recordBytes({attempt(7, 2, 100), attempt(7, 2, 50, TestDay.addDays(1))}));
    const bool ran = computeSummaries();
    // The clock and the shared state are put back before the first assertion, because a failing
    // ASSERT_TRUE leaves the test at once and would carry both into later tests.
    platform::setClockForTesting({});
    resetSharedState();
    ASSERT_TRUE(ran);
    // Only the next day's attempt, 50 against 100, counts as today's and gives 11; the total adds
    // the 5 of the day before. The sums are read after the shared state was reset, so that reset
    // must leave the summary tables alone.
    EXPECT_EQ(s.at(2, 7).todayPoints, 11);
    EXPECT_EQ(s.at(2, 7).totalPoints, 16);
}
