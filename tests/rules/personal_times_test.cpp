/*
 * Checks which attempts personalTimes picks from a list of records, in what order it returns them
 * and how each line is laid out. The current time is passed in as the fixed Now, so the choice by
 * age does not depend on the day of the run.
 */
#include "reports/personal_times.h"
#include "tests/rules/result_files.h"

namespace {

// gtest prints std::string as readable text when a comparison fails.
std::vector<std::string> texts(const QStringList &lines)
{
    std::vector<std::string> out;
    for (const QString &line : lines) out.push_back(line.toStdString());
    return out;
}

const QDateTime Now(TestDay, QTime(18, 0));

} // namespace

TEST(PersonalTimes, TheStudentsAttemptsOfALevelInTimeOrder)
{
    // Three of the seven records are expected, sorted by date and time: 59, then 1234, then 61.
    // The seconds are padded to four places, so 1234 touches the time before it, and the hour 9
    // gets a space instead of a zero.
    const std::vector<ResultRecord> records{attempt(7, 2, 61, TestDay, QTime(10, 0, 5)),
                                            attempt(7, 2, 1234, TestDay, QTime(9, 5)),
                                            attempt(7, 2, 59, TestDay.addDays(-40), QTime(16, 30)),
                                            attempt(8, 2, 50),
                                            attempt(7, 3, 50),
                                            attempt(7, 2, 90000),
                                            attempt(7, 2, 70, TestDay.addDays(-3650))};
    EXPECT_EQ(texts(personalTimes(2, 7, 3, QStringLiteral("全学年"), records, Now)),
              (std::vector<std::string>{"2024/03/31   16:30:00  59秒", "2024/05/10    9:05:001234秒",
                                        "2024/05/10   10:00:05  61秒"}));
    EXPECT_EQ(personalTimesTitle().toStdString(), "個人別ﾀｲﾑ");
}

TEST(PersonalTimes, NothingOutsideTheGradeGroupOrWithoutAttempts)
{
    // The one record stays the same for all three calls; only the group or the number asked for
    // changes.
    const std::vector<ResultRecord> records{attempt(7, 2, 61)};
    EXPECT_TRUE(personalTimes(2, 7, 3, QStringLiteral("中学生全体"), records, Now).isEmpty());
    EXPECT_EQ(personalTimes(2, 7, 3, QStringLiteral("小３"), records, Now).size(), 1);
    EXPECT_TRUE(personalTimes(2, 9, 3, QStringLiteral("全学年"), records, Now).isEmpty());
}
