/*
 * Checks that repeated benchmark times are reduced to one median per name, and that the ratio
 * report turns those times and a list of goals into lines of text.
 */
#include "bench/ratio_table.h"

#include <gtest/gtest.h>

TEST(RatioTable, TakesTheMedianOfTheRepetitions)
{
    MeasuredTimes times;
    EXPECT_FALSE(times.seconds("BM_A"));
    times.addRepetition("BM_A", 0.5);
    EXPECT_EQ(times.seconds("BM_A"), 0.5);
    for (double seconds : {0.1, 0.9}) times.addRepetition("BM_A", seconds);
    EXPECT_EQ(times.seconds("BM_A"), 0.5); // not the last one, not the mean of a skewed set
    times.addRepetition("BM_A", 0.7);
    // With an even count the two middle values are averaged: 0.1, 0.5, 0.7 and 0.9 give (0.5 +
    // 0.7) / 2 = 0.6.
    EXPECT_DOUBLE_EQ(*times.seconds("BM_A"), 0.6);
    // The library's own median stands over the repetitions the display was given.
    times.setMedian("BM_A", 0.3);
    EXPECT_EQ(times.seconds("BM_A"), 0.3);
    times.setMedian("BM_OnlyAggregates", 0.2);
    EXPECT_EQ(times.seconds("BM_OnlyAggregates"), 0.2);
}

TEST(RatioTable, SaysWhetherEachGoalIsMet)
{
    MeasuredTimes times;
    times.addRepetition("BM_Reference", 0.010);
    times.addRepetition("BM_Fast", 0.150);
    times.addRepetition("BM_Slow", 0.250);
    // The numbers are the highest ratio and the highest milliseconds, 0 for a bound not set. The
    // goal whose reference has no time gets no line.
    const std::vector<Goal> goals{{"BM_Fast", "BM_Reference", 20, 0},
                                  {"BM_Slow", "BM_Reference", 20, 0},
                                  {"BM_Slow", "BM_Reference", 0, 250},
                                  {"BM_Fast", "BM_NotRun", 20, 0}};
    EXPECT_EQ(ratioTable(times, goals),
              "BM_Fast / BM_Reference = 15.00 (150.00 ms CPU); goal: at most 20x, met\n"
              "BM_Slow / BM_Reference = 25.00 (250.00 ms CPU); goal: at most 20x, NOT MET\n"
              "BM_Slow / BM_Reference = 25.00 (250.00 ms CPU); goal: at most 250 ms, met\n");
}
