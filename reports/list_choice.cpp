/*
 * Maps the menu's view, list mode and period to the list to show. A choice starts from the
 * defaults of ListChoice and each branch sets just the fields that differ, so a ranking keeps
 * newestRecords at 0. The period entries must stay in the order of the Period enum, because an
 * entry's index is turned into a period by arithmetic.
 */
#include "reports/list_choice.h"

#include "reports/personal_times.h"
#include "reports/result_lists.h"

#include <algorithm>

ListChoice chooseResultList(ViewType view, ListMode mode, Period period, const QDate &today)
{
    ListChoice choice;
    // Decided before the mode is looked at, so mode and period have no effect here and the period
    // box stays hidden.
    if (view == ViewType::PersonalTimes) {
        choice.list = ResultList::PersonalTimes;
        choice.title = personalTimesTitle();
        choice.newestRecords = PeriodListRecords;
        return choice;
    }
    const bool times = view == ViewType::Times;
    switch (mode) {
    case ListMode::Ranking:
        if (times) {
            choice.list = ResultList::BestTimes;
            choice.title = QStringLiteral("ベスト成績");
        } else {
            choice.list = ResultList::PointsByTotal;
            choice.title = QStringLiteral("獲得ポイント（今まで順位）");
            choice.basis = RankingBasis::Total;
        }
        break;
    case ListMode::Today:
        if (times) {
            choice.list = ResultList::TodayAttempts;
            choice.title = QStringLiteral("本日の成績");
            choice.newestRecords = TodayListRecords;
        } else {
            choice.list = ResultList::PointsByToday;
            choice.title = QStringLiteral("獲得ポイント（今日の順位）");
            choice.basis = RankingBasis::Today;
        }
        break;
    case ListMode::AllAttempts:
        choice.list = times ? ResultList::PeriodTimes : ResultList::PeriodPoints;
        choice.newestRecords = PeriodListRecords;
        choice.periodDays = periodDays(period, today);
        choice.periodBoxShown = true;
        break;
    }
    return choice;
}

QString listModeCaption(ViewType view, ListMode mode)
{
    static const char16_t *times[] = {u"BEST表示", u"本日のみ", u"オール表示"};
    static const char16_t *points[] = {u"合計累計", u"合計本日", u"すべて"};
    const int at = int(mode) - 1;
    // Modes count from 1 and the arrays from 0; a mode outside 1..3 gets an empty caption instead
    // of reading past them.
    if (at < 0 || at > 2 || view == ViewType::PersonalTimes) return QString();
    return QString::fromUtf16(view == ViewType::Times ? times[at] : points[at]);
}

QStringList periodItems()
{
    return {QStringLiteral("　　　今週の全成績"), QStringLiteral("　　先週からの全成績"), initialPeriodText(),
            QStringLiteral("　　１年間の全成績"), QStringLiteral("　　今までの全成績\"")};
}

QString initialPeriodText()
{
    return QStringLiteral("　　１ヶ月間の全成績");
}

Period periodOfItem(int index)
{
    // An index of -1, a combo box with nothing selected, becomes 0 and so ThisWeek; index 2 gives
    // OneMonth.
    return Period(std::clamp(index, 0, 4) + 1);
}

int periodDays(Period period, const QDate &today)
{
    // On a Wednesday this is 3: now minus 3 days falls on Sunday, so records dated Monday are
    // still later than it.
    const int sinceMonday = today.dayOfWeek(); // Monday 1 .. Sunday 7: days of this week so far
    switch (period) {
    case Period::ThisWeek:
        return sinceMonday;
    case Period::SinceLastWeek:
        return sinceMonday + 7;
    case Period::OneMonth:
        return 30;
    case Period::OneYear:
        return 365;
    case Period::Everything:
        break;
    }
    return 3650;
}
