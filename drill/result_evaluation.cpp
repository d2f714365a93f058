/*
 * Turns a finished attempt into what the result screen presents: its text lines, an announcement
 * with a sound, and the buttons offered after the pause. resultStanding gathers the facts about
 * the level, and buttonsAfterPause decides from them. The functions only read the criteria and
 * summaries, and show the attempt counts as they stand, without the extra one that the drill's
 * status bar adds.
 */
#include "drill/result_evaluation.h"

#include "school/level_rules.h"

#include <charconv>

namespace {

// A level that asks for 9999 attempts cannot be cleared by anyone: the goal is out of reach.
constexpr qint16 UnreachableClearCount = 9999;

QString wholeNumber(double value)
{
    // Format 'f' rounds to a whole number and never switches to an exponent, as the default format
    // would from a million up.
    return QString::number(value, 'f', 0);
}

} // namespace

QString pointRateText(float pointRate)
{
    // Shortest as a float, so that 1.1 read from the criteria file shows as "1.1".
    char text[64];
    // to_chars writes no terminating zero, so the length is taken from the end pointer it returns.
    const auto written = std::to_chars(text, text + sizeof text, pointRate, std::chars_format::fixed);
    return QString::fromLatin1(text, written.ptr - text);
}

// The points are those the summaries count, so that the line agrees with the totals of
// the level menu.
QString pointsLine(const CriteriaRow &level, qint32 resultTime)
{
    return QStringLiteral("獲得ポイント：%1点×%2→%3点")
        .arg(wholeNumber(basePoints(level.TargetTime, resultTime)), pointRateText(level.PointRate),
             wholeNumber(attemptPoints(level, resultTime)));
}

QString resultTimeLine(qint32 resultTime)
{
    // Values from NoPointsFrom up mark a drill without a result and must not be shown as seconds.
    if (resultTime >= NoPointsFrom) return QStringLiteral("記録なし");
    return QStringLiteral("今の成績：%1秒").arg(resultTime);
}

QString todayAttemptsText(const SummaryTables &summaries, int student)
{
    return QStringLiteral("（%1回目)").arg(wholeNumber(todayTotalCount(summaries, student)));
}

QString todayLevelAttemptsText(const SummaryCell &cell)
{
    return QStringLiteral(" (このレベル　%1回目)").arg(wholeNumber(cell.todayCount));
}

Announcement announcement(bool timeOver, const std::array<bool, 2> &recordFlags, qint32 resultTime,
                          qint32 lowestTime)
{
    const bool personal = recordFlags[0], level = recordFlags[1];
    // The order sets the rank: running out of time hides both records, and a level record hides
    // the personal one when both flags are set.
    if (timeOver) return {QStringLiteral("時間切れ"), ResultSound::None};
    if (level) return {QStringLiteral("！！！最高新記録！！！"), ResultSound::TopRecord};
    if (personal) return {QStringLiteral("新記録おめでとう"), ResultSound::PersonalRecord};
    // With a lowest time of 60, a result of 60 still gets the sound and 61 does not.
    if (resultTime <= lowestTime) return {QString(), ResultSound::WithinLowest};
    return {};
}

ResultStanding resultStanding(const CriteriaTable &criteria, int level, int finalLevel,
                              const SummaryCell &cell, bool clearedBefore)
{
    ResultStanding s;
    s.cleared = levelCleared(criteria[level], cell);
    s.overPractised = overPractised(criteria[level], cell);
    s.finalLevel = level == finalLevel;
    bool reachable = true;
    // Looks at every level, not just this one: a single unreachable level anywhere withholds the
    // banner.
    for (int l = 1; l <= MaxLevel; ++l)
        if (criteria[l].ClearCount == UnreachableClearCount) reachable = false;
    s.goalBanner = s.cleared && s.finalLevel && reachable;
    // Unlike the banner, the sound is limited to the first clearing and ignores whether the goal
    // is reachable.
    s.passSound = s.cleared && s.finalLevel && !clearedBefore;
    return s;
}

ButtonsAfterPause buttonsAfterPause(const ResultStanding &standing, bool goalReachedEarlier)
{
    using Label2 = ButtonsAfterPause::Label2;
    // The defaults stand unless the level is both cleared and over-practised. The final level is
    // then handled first, so goalReachedEarlier matters only on the levels before it.
    if (!standing.overPractised || !standing.cleared) return {};
    if (standing.finalLevel) return {Label2::Hidden, true};
    if (!goalReachedEarlier) return {Label2::MoveOn, false};
    return {};
}
