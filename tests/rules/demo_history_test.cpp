/*
 * Runs the demo's classroom simulation over a made-up class and checks that the attempts look like
 * real use. demoCriteria() supplies the limits for 24 levels, which both the simulation and the
 * range checks read. One pass over the attempts checks each of them and gathers totals, the totals
 * are judged afterwards, and a second run with the same arguments must give the same attempts.
 */
#include "core/program_profile.h"
#include "tools/demo_history/classroom.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

CriteriaTable demoCriteria()
{
    CriteriaTable criteria{};
    for (int level = 1; level <= 24; ++level) {
        CriteriaRow &row = criteria[level];
        const bool practice = levelKind(level) == LevelKind::Practice;
        // Level 10 gets a target of 60 + 30 = 90 seconds and a lowest time of 90 * 3 / 2 = 135.
        row.TargetTime = practice ? 600 : 60 + level * 3;
        row.LowestTime = practice ? 600 : row.TargetTime * 3 / 2;
        row.ClearPoints = practice ? 0 : 20;
        row.ClearCount = practice ? 0 : 3;
        row.PointRate = 1;
        row.OverCount.text = QStringLiteral("10");
        row.RecentWindowDays.text = QStringLiteral("14");
        row.LimitWindowDays.text = QStringLiteral("1");
    }
    return criteria;
}

} // namespace

TEST(DemoHistory, IsAPlausibleClassroomAndTheSameEveryTime)
{
    std::vector<DemoStudent> students;
    for (qint16 n = 1; n <= 12; ++n) students.push_back({n, 2010 + n % 6, n == 12 ? 1 : 0, false});
    students.push_back({900, 1985, 0, true});
    const CriteriaTable criteria = demoCriteria();
    const QDateTime end(QDate(2024, 5, 10), QTime(18, 0));
    const auto attempts = simulateClassroom(students, criteria, 24, end, 28, 1);
    ASSERT_GT(attempts.size(), 200u);

    std::map<bool, int> byWeekend;
    // Julian day numbers are kept in sets, so a day with many attempts counts once.
    std::set<int> weekdays, weekendDays;
    int timeOuts = 0, highest = 0;
    for (size_t i = 0; i < attempts.size(); ++i) {
        const DemoAttempt &a = attempts[i];
        const CriteriaRow &row = criteria[a.level];
        ASSERT_TRUE(i == 0 || attempts[i - 1].when <= a.when);
        ASSERT_TRUE(a.when <= end && a.when > end.addDays(-28));
        ASSERT_NE(levelKind(a.level), LevelKind::Practice) << a.level;
        ASSERT_GE(a.when.time(), QTime(13, 0));
        ASSERT_LE(a.when.time(), QTime(21, 30));
        if (a.resultTime == TimedOut)
            ++timeOuts;
        else
            ASSERT_TRUE(a.resultTime >= row.TargetTime / 2 && a.resultTime < 5 * row.LowestTime)
                << a.resultTime;
        if (a.student == 12) {
            EXPECT_LT(a.when, end.addDays(-13)); // left the class halfway
        }
        // Number 900 is left out so that its attempts cannot stand in for the students' progress.
        if (a.student != 900) highest = std::max(highest, int(a.level));
        const bool weekend = a.when.date().dayOfWeek() >= 6;
        ++byWeekend[weekend];
        (weekend ? weekendDays : weekdays).insert(int(a.when.date().toJulianDay()));
    }
    EXPECT_GT(timeOuts, 0);
    EXPECT_GE(highest, 8); // students get on
    EXPECT_EQ(std::count_if(attempts.begin(), attempts.end(),
                            [](const DemoAttempt &a) { return a.student == 900; }),
              3);
    // These are averages over days that had attempts; comparing plain totals would favour weekdays
    // simply because there are more of them.
    EXPECT_GT(byWeekend[false] / double(weekdays.size()), 2 * byWeekend[true] / double(weekendDays.size()));

    const auto again = simulateClassroom(students, criteria, 24, end, 28, 1);
    ASSERT_EQ(again.size(), attempts.size());
    for (size_t i = 0; i < attempts.size(); ++i)
        ASSERT_TRUE(again[i].when == attempts[i].when && again[i].student == attempts[i].student &&
                    again[i].level == attempts[i].level && again[i].resultTime == attempts[i].resultTime);
}
