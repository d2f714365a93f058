/*
 * Checks how a finished attempt becomes what the student is shown: the points, the time, today's
 * counts, the announcement, the standing in the level and the buttons after the pause. Most of it
 * is driven by tables of cases whose values go straight into one function. The standing tests
 * share a fixture that starts from a level just cleared and change one value at a time. Only the
 * counts of today use the shared summary tables, which that test clears before and after.
 */
#include "drill/result_evaluation.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// A level with just the two values the points depend on; the other fields keep their defaults.
CriteriaRow levelOf(qint32 targetTime, float pointRate)
{
    CriteriaRow row;
    row.TargetTime = targetTime;
    row.PointRate = pointRate;
    return row;
}

struct PointsCase {
    qint32 targetTime;
    float pointRate;
    qint32 resultTime;
    const char16_t *line;
};

// Test listings name a case by its values rather than its bytes.
void PrintTo(const PointsCase &c, std::ostream *os)
{
    *os << c.targetTime << "/" << c.pointRate << "/" << c.resultTime;
}

class PointsLineTest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointsLineTest, ShowsThePointsBeforeAndAfterTheMultiplier)
{
    const PointsCase &c = GetParam();
    EXPECT_EQ(pointsLine(levelOf(c.targetTime, c.pointRate), c.resultTime), QString::fromUtf16(c.line));
}

// Up to the target time the points are ((target - result) / target)^3 x 50 + 5, so a time of 0
// earns 55 and the target itself 5. They are rounded down before the multiplier and again after
// it: 1234 against 2000 gives 7.8, so 7, and 7 x 2 = 14, where rounding only at the end would give
// 15. Past the target the points fall further, from 4 at one and a half times the target to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointsLineTest,
    ::testing::Values(PointsCase{100, 1, 100, u"獲得ポイント：5点×1→5点"},
                      PointsCase{100, 1, 50, u"獲得ポイント：11点×1→11点"},
                      PointsCase{100, 1, 150, u"獲得ポイント：4点×1→4点"},
                      PointsCase{100, 1, 200, u"獲得ポイント：1点×1→1点"},
                      PointsCase{100, 1, 1000, u"獲得ポイント：0点×1→0点"},
                      PointsCase{100, 1, 0, u"獲得ポイント：55点×1→55点"},
                      PointsCase{100, 2, 50, u"獲得ポイント：11点×2→22点"},
                      // Rounded down after the multiplier; the multiplier as read from the file.
                      PointsCase{100, 1.5f, 100, u"獲得ポイント：5点×1.5→7点"},
                      PointsCase{100, 1.1f, 50, u"獲得ポイント：11点×1.1→12点"},
                      PointsCase{100, 0.5f, 100, u"獲得ポイント：5点×0.5→2点"},
                      // A time-out earns nothing even where the target time is huge.
                      PointsCase{200000, 1, 99999, u"獲得ポイント：0点×1→0点"},
                      PointsCase{200000, 1, 99998, u"獲得ポイント：0点×1→0点"},
                      // Slow levels: the whole result time, ((2000 - 1500) / 2000)^3 x 50 + 5.
                      PointsCase{2000, 1, 1500, u"獲得ポイント：5点×1→5点"},
                      PointsCase{2000, 2, 1234, u"獲得ポイント：7点×2→14点"},
                      PointsCase{1500, 1.5f, 1000, u"獲得ポイント：6点×1.5→9点"},
                      PointsCase{100000, 1, 99997, u"獲得ポイント：5点×1→5点"}));

TEST(ResultTimeLine, ShowsSecondsOrNoRecord)
{
    EXPECT_EQ(resultTimeLine(50), u"今の成績：50秒"_qs);
    // 99997 is the highest value still shown as a time; 99998 and 99999 both stand for no result.
    EXPECT_EQ(resultTimeLine(99997), u"今の成績：99997秒"_qs);
    EXPECT_EQ(resultTimeLine(99998), u"記録なし"_qs);
    EXPECT_EQ(resultTimeLine(99999), u"記録なし"_qs);
}

TEST(TodayAttempts, CountsTheLevelAndEveryLevelOfTheStudent)
{
    SummaryTables &s = summaryTables();
    s.clear();
    s.cell(3, 7).todayCount = 2;
    s.cell(24, 7).todayCount = 5;
    s.cell(35, 7).todayCount = 1;
    s.cell(24, 8).todayCount = 40; // another student
    // The sum runs over all levels of student 7: 2 + 5 + 1 = 8. Level 35 counts too, while the 40
    // attempts of student 8 do not.
    EXPECT_EQ(todayAttemptsText(s, 7), u"（8回目)"_qs);
    EXPECT_EQ(todayLevelAttemptsText(s.at(24, 7)), u" (このレベル　5回目)"_qs);
    // A student without any attempts gets a count of 0 and not an empty text.
    EXPECT_EQ(todayAttemptsText(s, 9), u"（0回目)"_qs);
    // The tables are shared by the whole test program, so nothing may stay in them for later
    // tests.
    s.clear();
}

// The first flag is a personal record, the second a record of the level.
struct AnnouncementCase {
    const char *name;
    bool timeOver;
    std::array<bool, 2> flags;
    qint32 resultTime;
    const char16_t *text;
    ResultSound sound;
};

void PrintTo(const AnnouncementCase &c, std::ostream *os)
{
    *os << c.name;
}

class AnnouncementTest : public ::testing::TestWithParam<AnnouncementCase> {};

// The order is time-out, record of the level, personal record, then a time within the lowest time.
// The records at 30 seconds also lie within the lowest time of 60, and still the record's sound is
// the one chosen.
TEST_P(AnnouncementTest, FirstMatchingCaseWins)
{
    const AnnouncementCase &c = GetParam();
    // The limit itself still counts: 60 plays the sound, 61 does not.
    constexpr qint32 LowestTime = 60;
    const Announcement a = announcement(c.timeOver, c.flags, c.resultTime, LowestTime);
    EXPECT_EQ(a.text, QString::fromUtf16(c.text));
    EXPECT_EQ(a.sound, c.sound);
}

// The lambda at the end makes the case names part of the test names, so they must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncementTest,
    ::testing::Values(
        AnnouncementCase{"timeOver", true, {0, 0}, 99999, u"時間切れ", ResultSound::None},
        AnnouncementCase{"timeOverBeatsFlags", true, {1, 1}, 99999, u"時間切れ", ResultSound::None},
        AnnouncementCase{"bothRecords", false, {1, 1}, 30, u"！！！最高新記録！！！", ResultSound::TopRecord},
        AnnouncementCase{"personalOnly", false, {1, 0}, 30, u"新記録おめでとう", ResultSound::PersonalRecord},
        AnnouncementCase{"levelOnly", false, {0, 1}, 30, u"！！！最高新記録！！！", ResultSound::TopRecord},
        AnnouncementCase{"atLowestTime", false, {0, 0}, 60, u"", ResultSound::WithinLowest},
        AnnouncementCase{"oneSecondSlower", false, {0, 0}, 61, u"", ResultSound::None},
        AnnouncementCase{
            "personalRecordTooSlow", false, {1, 0}, 200, u"新記録おめでとう", ResultSound::PersonalRecord}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// Level 24 is the final level; it needs 3 attempts and 100 points in the recent window.
class StandingTest : public ::testing::Test {
protected:
    StandingTest()
    {
        // Only the rows from 1 to 24 are filled. An OverCount of 10 sets a limit, an OverPoints of
        // 0 sets none.
        for (int level = 1; level <= 24; ++level) {
            criteria[level].ClearCount = 3;
            criteria[level].ClearPoints = 100;
            criteria[level].OverCount.text = QStringLiteral("10");
            criteria[level].OverPoints.text = QStringLiteral("0");
        }
    }
    // Reads the criteria and the cell as they are at the moment of the call, so a test changes
    // them first and then asks.
    ResultStanding standing(int level, bool clearedBefore = false) const
    {
        return resultStanding(criteria, level, Final, cell, clearedBefore);
    }
    // Exactly at both limits, 3 attempts and 100 points, so taking one away from either is enough
    // to lose the clearance.
    static SummaryCell clearedCell()
    {
        SummaryCell c{};
        c.recentCount = 3;
        c.recentPoints = 100;
        c.doneCount = 3;
        c.totalPoints = 100;
        return c;
    }

    static constexpr int Final = 24;
    CriteriaTable criteria{};
    SummaryCell cell = clearedCell();
};

TEST_F(StandingTest, ClearingTheFinalLevelShowsTheGoalAndPlaysThePassOnlyTheFirstTime)
{
    const ResultStanding first = standing(Final);
    // A joined condition is enough here because all four must hold; the tests below look at them
    // one by one where they part.
    EXPECT_TRUE(first.cleared && first.finalLevel && first.goalBanner && first.passSound);
    const ResultStanding again = standing(Final, true);
    EXPECT_TRUE(again.goalBanner);
    EXPECT_FALSE(again.passSound);
}

TEST_F(StandingTest, ClearedIsJudgedInTheRecentWindowOnly)
{
    // One point short of the 100 needed.
    cell.recentPoints = 99; // all-time totals are plenty
    cell.totalPoints = 1000;
    cell.doneCount = 50;
    const ResultStanding s = standing(Final);
    EXPECT_FALSE(s.cleared || s.goalBanner || s.passSound);
    // Back to the cleared state, so that now only the count is short: 2 of 3 attempts with all 100
    // points.
    cell = clearedCell();
    cell.recentCount = 2;
    EXPECT_FALSE(standing(Final).cleared);
}

// A single row with 9999 hides the banner of the final level, even though that row is another
// level's. The sound depends on the clearance alone and stays.
TEST_F(StandingTest, ALevelAskingFor9999AttemptsHidesTheGoalButNotThePass)
{
    criteria[35].ClearCount = 9999; // beyond the profile's levels, still counted
    const ResultStanding s = standing(Final);
    EXPECT_FALSE(s.goalBanner);
    EXPECT_TRUE(s.passSound);
}

// The cell is the same as for the final level, so the missing banner and sound come from the level
// number only.
TEST_F(StandingTest, ClearingALowerLevelIsNoGoal)
{
    const ResultStanding s = standing(23);
    EXPECT_TRUE(s.cleared);
    EXPECT_FALSE(s.finalLevel || s.goalBanner || s.passSound);
}

// Either limit is enough, and reaching it already counts: 10 of 10 attempts, or 200 of 200 points
// with no attempts counted.
TEST_F(StandingTest, OverPractisedByCountOrByPoints)
{
    cell.limitCount = 9;
    EXPECT_FALSE(standing(23).overPractised);
    cell.limitCount = 10;
    EXPECT_TRUE(standing(23).overPractised);
    cell.limitCount = 0;
    cell.limitPoints = 100000;
    EXPECT_FALSE(standing(23).overPractised); // a points limit of 0 is no limit
    criteria[23].OverPoints.text = QStringLiteral("200");
    cell.limitPoints = 200;
    EXPECT_TRUE(standing(23).overPractised);
}

// The three parts of the standing that matter here, whether the goal was reached earlier, and the
// buttons expected.
struct PauseCase {
    const char *name;
    bool cleared, overPractised, finalLevel, goalEarlier;
    ButtonsAfterPause::Label2 label2;
    bool againShown;
};

void PrintTo(const PauseCase &c, std::ostream *os)
{
    *os << c.name;
}

class PauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseTest, OverPractisedClearedLevelsSendTheStudentOn)
{
    const PauseCase &c = GetParam();
    ResultStanding s;
    s.cleared = c.cleared;
    s.overPractised = c.overPractised;
    s.finalLevel = c.finalLevel;
    const ButtonsAfterPause b = buttonsAfterPause(s, c.goalEarlier);
    EXPECT_EQ(b.label2, c.label2);
    EXPECT_EQ(b.againShown, c.againShown);
}

using L2 = ButtonsAfterPause::Label2;
// The student is sent on, without the button to play again, only if the level is cleared and
// over-practised, is not the final one, and the goal was not reached earlier. On the final level
// the second label is hidden instead and playing again stays possible, with or without an earlier
// goal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseTest,
    ::testing::Values(PauseCase{"plain", false, false, false, false, L2::Unchanged, true},
                      PauseCase{"clearedOnly", true, false, false, false, L2::Unchanged, true},
                      PauseCase{"overdoneNotCleared", false, true, false, false, L2::Unchanged, true},
                      PauseCase{"overdoneCleared", true, true, false, false, L2::MoveOn, false},
                      PauseCase{"overdoneClearedGoalEarlier", true, true, false, true, L2::Unchanged, true},
                      PauseCase{"overdoneClearedFinal", true, true, true, false, L2::Hidden, true},
                      PauseCase{"overdoneClearedFinalGoalEarlier", true, true, true, true, L2::Hidden, true}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
