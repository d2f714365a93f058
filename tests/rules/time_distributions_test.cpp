/*
 * Checks how drill times are counted into buckets of ten seconds and drawn as rows of stars.
 * timeDistribution picks the records of one level and fills two tables, one with every attempt and
 * one with each student's best time. The line functions then turn a table into a heading and one
 * row per bucket, scaled by starUnit and starCount. Times beyond the last bucket are counted in it
 * and not dropped.
 */
#include "teacher/time_distributions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Fills in the student number, level and time that these tests vary. The first two are narrowed to
// 16 bits, so test values have to fit.
ResultRecord attempt(int bangou, int level, qint32 resultTime)
{
    ResultRecord r;
    r.Bangou = qint16(bangou);
    r.level = qint16(level);
    r.resultTime = resultTime;
    return r;
}

} // namespace

TEST(TimeDistributions, OneStarStandsForATenthOfTheFullestBucketAndHalvesRoundUp)
{
    struct Case {
        int fullest, unit;
    };
    // The unit is a tenth of the largest count, rounded down but at least 1: 19 and 9 give 1, 25
    // gives 2. The minimum matters because starCount divides by it.
    for (const Case c :
         {Case{0, 1}, Case{1, 1}, Case{9, 1}, Case{19, 1}, Case{20, 2}, Case{25, 2}, Case{100, 10}}) {
        const std::vector<int> buckets{1, c.fullest, 0};
        EXPECT_EQ(starUnit(buckets), c.unit) << c.fullest;
    }
    struct Stars {
        int count, unit, stars;
    };
    // Halves go up, so 25 at unit 2 is 12.5 and becomes 13 stars, while 14 at unit 10 is 1.4 and
    // stays 1. A single attempt at unit 2 still shows a star.
    for (const Stars s : {Stars{9, 1, 9}, Stars{0, 2, 0}, Stars{1, 2, 1}, Stars{3, 2, 2}, Stars{25, 2, 13},
                          Stars{14, 10, 1}, Stars{15, 10, 2}})
        EXPECT_EQ(starCount(s.count, s.unit), s.stars) << s.count << "/" << s.unit;
}

TEST(TimeDistributions, BucketsOfTenSecondsOverAllAttemptsAndEachStudentsBest)
{
    std::vector<ResultRecord> records;
    // The times run from 50 to 59, both ends of one bucket, so a bucket border that is off by one
    // would split the 25.
    for (int i = 0; i < 25; ++i) records.push_back(attempt(1, 3, 50 + i % 10)); // 25 in bucket 5
    for (int i = 0; i < 3; ++i) records.push_back(attempt(2, 3, 20 + i));       // 3 in bucket 2
    records.push_back(attempt(2, 3, 1500));                                     // past the top
    records.push_back(attempt(3, 4, 10));                                       // another level
    records.push_back(attempt(4, 3, 299));
    records.push_back(attempt(4, 3, 301)); // student 4's best is 299: bucket 29

    const TimeDistribution d = timeDistribution(records, 3);
    // 25 + 3 + 1 + 2: the record of level 4 is left out, and the one past the top counts.
    EXPECT_EQ(d.attempts, 31);
    EXPECT_EQ(d.allAttempts[5], 25);
    EXPECT_EQ(d.allAttempts[2], 3);
    // 1500 seconds would be bucket 150; it is held in the last one, 100.
    EXPECT_EQ(d.allAttempts[100], 1);
    EXPECT_EQ(d.allAttempts[1], 0);
    EXPECT_EQ(d.bestTimes[5], 1);  // student 1: 50
    EXPECT_EQ(d.bestTimes[2], 1);  // student 2: 20
    EXPECT_EQ(d.bestTimes[29], 1); // student 4: 299
    EXPECT_EQ(d.bestTimes[30], 0);

    const QStringList all = allAttemptsLines(3, d);
    // One heading and the buckets 0 to 100, so the row of bucket n is at index n + 1.
    ASSERT_EQ(all.size(), 102);
    EXPECT_EQ(all[0], QStringLiteral("レベル3 今まで31回  （★=2）"));
    EXPECT_EQ(all[1], QStringLiteral("   0～"));
    // Three attempts at unit 2 are 1.5, rounded up to two stars.
    EXPECT_EQ(all[3], QStringLiteral("  20～★★"));
    EXPECT_EQ(all[6], QStringLiteral("  50～★★★★★★★★★★★★★"));
    EXPECT_EQ(all[101], QStringLiteral("1000～★"));

    const QStringList best = bestTimesLines(3, d);
    // The table of best times stops at bucket 30, which makes 31 rows and a heading. Its largest
    // count is 1, so its unit is 1 although the other table uses 2.
    ASSERT_EQ(best.size(), 32);
    EXPECT_EQ(best[0], QStringLiteral("レベル3 （★=1）"));
    EXPECT_EQ(best[30], QStringLiteral(" 290～★"));
    EXPECT_EQ(best[31], QStringLiteral(" 300～"));
}

TEST(TimeDistributions, AStudentWithOnlyTimeOutsLandsInTheLastRowOfBoth)
{
    const std::vector<ResultRecord> records{attempt(7, 2, 99999), attempt(7, 2, 99999), attempt(8, 2, 40)};
    const TimeDistribution d = timeDistribution(records, 2);
    // Both time-outs count among the attempts, but student 7 has one best time and so appears once
    // in the other table.
    EXPECT_EQ(d.allAttempts[TimeDistribution::AllAttemptsTop], 2);
    EXPECT_EQ(d.bestTimes[TimeDistribution::BestTimesTop], 1);
    EXPECT_EQ(d.bestTimes[4], 1);
    EXPECT_EQ(bestTimesLines(2, d).last(), QStringLiteral(" 300～★"));
    EXPECT_EQ(allAttemptsLines(2, d).last(), QStringLiteral("1000～★★"));
}

TEST(TimeDistributions, StudentNumbersAndTimesOrderAsNumbers)
{
    // Student 10 sorts after student 9 and a best of 5 seconds beats 40, whatever their
    // texts would say; a negative time no drill writes counts in the first bucket.
    const std::vector<ResultRecord> records{attempt(10, 1, 40), attempt(9, 1, 80), attempt(10, 1, 5),
                                            attempt(9, 1, 100), attempt(11, 1, -5)};
    const TimeDistribution d = timeDistribution(records, 1);
    // Compared as text, "40" would come before "5" and "100" before "80". Student 10 would then
    // land in bucket 4 and student 9 in bucket 10, which are checked to be empty below.
    EXPECT_EQ(d.bestTimes[0], 2); // student 10: 5, student 11: -5
    EXPECT_EQ(d.bestTimes[8], 1); // student 9: 80
    EXPECT_EQ(d.bestTimes[4], 0);
    EXPECT_EQ(d.bestTimes[10], 0);
}
