/*
 * Checks which result list the menu shows for a view, list mode, period and day, and what goes
 * with it: heading, ranking basis, how many of the newest records are read, how many days they
 * cover and whether the period box shows. chooseResultList is tested on whole combinations.
 * periodDays, the button captions and the entries of the period box are then tested by themselves.
 * Today's date is passed in as an argument, so the results do not depend on the day the tests run.
 */
#include "reports/list_choice.h"

#include <gtest/gtest.h>

namespace {

// Two neighbouring days at opposite ends of a week that starts on Monday: on the Sunday the week
// is 7 days long, on the Monday after it just 1.
const QDate Monday(2024, 5, 13), Sunday(2024, 5, 12);
constexpr auto Total = RankingBasis::Total;
constexpr auto Today = RankingBasis::Today;

} // namespace

// Every view, list mode and period the menu can be set to, and what each level's list then
// shows: which list, its heading, what it reads and whether the period box shows.
TEST(ListChoice, FollowsViewModeAndPeriod)
{
    // The first four fields go into chooseResultList, the rest are what it should return. An empty
    // basis means the list is not one of the two point rankings.
    struct Case {
        ViewType view;
        ListMode mode;
        Period period;
        QDate today;
        ResultList list;
        const char *title;
        std::optional<RankingBasis> basis;
        int newestRecords;
        int periodDays;
        bool periodBox;
    };
    // The period matters just for ListMode::AllAttempts in the time and point views; elsewhere
    // periodDays is 0 and the box is hidden, even with OneYear set. Lists that show the period box
    // have an empty title. The two point rankings and the best times ask for 0 newest records,
    // today's attempts for 1000, and the period and personal lists for 20000.
    const Case cases[] = {
        {ViewType::Times,
         ListMode::Ranking,
         Period::OneMonth,
         Monday,
         ResultList::BestTimes,
         "ベスト成績",
         {},
         0,
         0,
         false},
        {ViewType::Times,
         ListMode::Today,
         Period::OneMonth,
         Monday,
         ResultList::TodayAttempts,
         "本日の成績",
         {},
         1000,
         0,
         false},
        {ViewType::Times,
         ListMode::AllAttempts,
         Period::OneMonth,
         Monday,
         ResultList::PeriodTimes,
         "",
         {},
         20000,
         30,
         true},
        {ViewType::Times,
         ListMode::AllAttempts,
         Period::ThisWeek,
         Monday,
         ResultList::PeriodTimes,
         "",
         {},
         20000,
         1,
         true},
        {ViewType::Times,
         ListMode::AllAttempts,
         Period::ThisWeek,
         Sunday,
         ResultList::PeriodTimes,
         "",
         {},
         20000,
         7,
         true},
        {ViewType::Points, ListMode::Ranking, Period::OneMonth, Monday, ResultList::PointsByTotal,
         "獲得ポイント（今まで順位）", Total, 0, 0, false},
        {ViewType::Points, ListMode::Today, Period::OneYear, Monday, ResultList::PointsByToday,
         "獲得ポイント（今日の順位）", Today, 0, 0, false},
        {ViewType::Points,
         ListMode::AllAttempts,
         Period::SinceLastWeek,
         Sunday,
         ResultList::PeriodPoints,
         "",
         {},
         20000,
         14,
         true},
        {ViewType::Points,
         ListMode::AllAttempts,
         Period::Everything,
         Monday,
         ResultList::PeriodPoints,
         "",
         {},
         20000,
         3650,
         true},
        // The student's own history whatever the list mode and period buttons say.
        {ViewType::PersonalTimes,
         ListMode::Ranking,
         Period::OneMonth,
         Monday,
         ResultList::PersonalTimes,
         "個人別ﾀｲﾑ",
         {},
         20000,
         0,
         false},
        {ViewType::PersonalTimes,
         ListMode::AllAttempts,
         Period::ThisWeek,
         Sunday,
         ResultList::PersonalTimes,
         "個人別ﾀｲﾑ",
         {},
         20000,
         0,
         false},
    };
    for (const Case &c : cases) {
        const ListChoice choice = chooseResultList(c.view, c.mode, c.period, c.today);
        // Names the combination in failure messages, since the rows have no names of their own.
        // Enum values appear as their numbers.
        const std::string at = "view " + std::to_string(int(c.view)) + " mode " +
                               std::to_string(int(c.mode)) + " period " + std::to_string(int(c.period)) +
                               " " + c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(choice.list, c.list) << at;
        EXPECT_EQ(choice.title.toStdString(), c.title) << at;
        // Compares the optional itself, so a basis where none belongs fails as well as a wrong
        // one.
        EXPECT_EQ(choice.basis, c.basis) << at;
        EXPECT_EQ(choice.newestRecords, c.newestRecords) << at;
        EXPECT_EQ(choice.periodDays, c.periodDays) << at;
        EXPECT_EQ(choice.periodBoxShown, c.periodBox) << at;
    }
}

TEST(ListChoice, ThisWeekStartsOnMonday)
{
    struct Case {
        Period period;
        QDate today;
        int days;
    };
    // Today is counted in: Monday gives 1, two days later 3, Sunday 7. SinceLastWeek adds the full
    // week before, 7 + 1 = 8 on Monday and 7 + 7 = 14 on Sunday. The other periods have fixed
    // lengths whatever the day, and even Everything is a span of 3650 days, not an open one.
    for (const Case &c :
         {Case{Period::ThisWeek, Monday, 1}, Case{Period::ThisWeek, Sunday, 7},
          Case{Period::ThisWeek, Monday.addDays(2), 3}, Case{Period::SinceLastWeek, Monday, 8},
          Case{Period::SinceLastWeek, Sunday, 14}, Case{Period::OneMonth, Monday, 30},
          Case{Period::OneYear, Monday, 365}, Case{Period::Everything, Monday, 3650}})
        EXPECT_EQ(periodDays(c.period, c.today), c.days)
            << int(c.period) << " " << c.today.toString().toStdString();
}

TEST(ListChoice, CaptionsAndPeriodBox)
{
    struct Case {
        ViewType view;
        ListMode mode;
        const char *caption;
    };
    // The same list mode has a different caption in the time and point views, so both arguments
    // are needed. The personal view has no caption for the mode tested.
    for (const Case &c : {Case{ViewType::Times, ListMode::Ranking, "BEST表示"},
                          Case{ViewType::Times, ListMode::Today, "本日のみ"},
                          Case{ViewType::Times, ListMode::AllAttempts, "オール表示"},
                          Case{ViewType::Points, ListMode::Ranking, "合計累計"},
                          Case{ViewType::Points, ListMode::Today, "合計本日"},
                          Case{ViewType::Points, ListMode::AllAttempts, "すべて"},
                          Case{ViewType::PersonalTimes, ListMode::Ranking, ""}})
        EXPECT_EQ(listModeCaption(c.view, c.mode).toStdString(), c.caption) << int(c.view) << int(c.mode);

    // The box's entries are the periods in their order; it starts on one month.
    EXPECT_EQ(periodItems().size(), 5);
    // Goes from the starting text to its place in the box and from there to the period, so the
    // text has to match one of the entries exactly.
    EXPECT_EQ(periodOfItem(periodItems().indexOf(initialPeriodText())), Period::OneMonth);
    // With five entries, 0 and 4 are the two ends of the box. An entry's place decides its period,
    // so reordering the texts without the mapping would select the wrong period.
    EXPECT_EQ(periodOfItem(0), Period::ThisWeek);
    EXPECT_EQ(periodOfItem(4), Period::Everything);
}
