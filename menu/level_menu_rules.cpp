/*
 * Works out where the level columns stand, which level a key starts and what the texts of the
 * columns and the head say, without touching a widget. levelStrip comes first: levelColumnLeft
 * turns the strip it returns and a scroll position into the place of one column. Positions are
 * twips counted from the design screen's left edge, so they can be negative on a wider screen.
 */
#include "menu/level_menu_rules.h"

#include "core/shared_state.h"

#include "platform/items.h"
#include "platform/spaces.h"

namespace {

// The value as typed: a number in its plain form, any other item as its text.
QString looseText(const LooseValue &value)
{
    // Up to 15 significant digits and no trailing zeros, so an entry read as 7.50 shows as 7.5.
    const std::optional<double> number = platform::decimalValue(value.text);
    return number ? QString::number(*number, 'g', 15) : value.text;
}

} // namespace

LevelStrip levelStrip(int levelCount, int screenLeft, int screenRight)
{
    // 2% of the design screen's width stays free at each side.
    constexpr int Margin = int(0.02 * 15360);
    LevelStrip strip;
    // Keeps the division below from dividing by zero when there are no levels; visibleColumns
    // still becomes 0 then.
    const int n = std::max(levelCount, 1);
    if (levelCount < 5) {
        // Up to four levels share 14592 twips, so three get 4864 each. The scroll fields keep
        // their defaults, which means no bar.
        strip.columnWidth = 14592 / n;
        strip.visibleColumns = levelCount;
        strip.firstLeft = Margin;
        return strip;
    }
    strip.columnWidth = 3456;
    // A screen from 0 to 15360 leaves 14746 twips, room for four columns. With 13 levels
    // scrollMaximum becomes 10, the start that shows levels 10 to 13.
    const int room = screenRight - screenLeft - 2 * Margin;
    strip.visibleColumns = std::clamp(room / strip.columnWidth, 1, levelCount);
    // The designed screen keeps its left margin; a wider one centres the strip.
    const int spare = room - strip.visibleColumns * strip.columnWidth;
    // From -2560 to 17920 five columns fit and 2586 twips are spare, so the strip starts at -2560
    // + 307 + 1293 = -960.
    strip.firstLeft = screenLeft < 0 ? screenLeft + Margin + spare / 2 : Margin;
    strip.scrollMaximum = levelCount - strip.visibleColumns + 1;
    strip.scrollShown = strip.scrollMaximum > 1;
    return strip;
}

std::optional<int> levelColumnLeft(const LevelStrip &strip, int level, int scroll)
{
    // A scroll of 0 counts as 1. With scroll 3, level 5 is at position 2, two column widths right
    // of firstLeft.
    const int position = level - std::max(scroll, 1);
    if (position < 0 || position >= strip.visibleColumns) return std::nullopt;
    return strip.firstLeft + position * strip.columnWidth;
}

int activeLevelMenuScroll(int stored, int scrollMaximum)
{
    return stored == 0 || stored > scrollMaximum ? 1 : stored;
}

int scrolledLevelMenuScroll(int barValue, int levelCount)
{
    return barValue > levelCount ? 1 : barValue;
}

int levelForKey(QChar key, int levelCount)
{
    int level = 0;
    // Capital letters match neither range and leave the level at 0, which callers must read as no
    // level.
    if (key >= u'1' && key <= u'9')
        level = key.unicode() - u'0';
    else if (key >= u'a' && key <= u'd')
        level = key.unicode() - u'a' + 10;
    return level <= levelCount ? level : 0;
}

QString startButtonCaption(int level)
{
    return QStringLiteral("ｽﾀｰﾄ(&%1)").arg(level);
}

QString startButtonToolTip()
{
    return QStringLiteral("クリックしてスタートします。番号を押してもよろしい");
}

QString todayCountsText(const SummaryCell &cell)
{
    if (cell.todayCount == 0) return QStringLiteral("-----");
    return QStringLiteral("%1回/%2点").arg(double(cell.todayCount)).arg(cell.todayPoints);
}

QString totalCountsText(const SummaryCell &cell)
{
    if (cell.doneCount == 0) return QStringLiteral("------");
    return QStringLiteral("%1回/%2点").arg(cell.doneCount).arg(cell.totalPoints);
}

QString recentWindowText(const CriteriaRow &criteria, const SummaryCell &cell)
{
    // The typed text is joined on, not passed through arg, so a percent sign in it is not taken
    // for a place marker.
    return QStringLiteral("最近") + looseText(criteria.RecentWindowDays) +
           QStringLiteral("日=%1回 / %2点").arg(cell.recentCount).arg(cell.recentPoints);
}

QString criteriaText(const CriteriaRow &criteria)
{
    const QString target = QStringLiteral("目標=%1秒").arg(criteria.TargetTime);
    if (criteria.ClearPoints == 9999) return target + QStringLiteral(" --------");
    // Seven significant digits keep a single-precision rate such as 1.1 from showing a long tail
    // once it is widened to double.
    return target + QStringLiteral(" %1回/%2点(×%3)")
                        .arg(criteria.ClearCount)
                        .arg(criteria.ClearPoints)
                        .arg(QString::number(double(criteria.PointRate), 'g', 7));
}

QString minutesSinceSignInText(int secondsSinceMidnight, int signInTime)
{
    return QStringLiteral("起動後%1分").arg(minutesSinceSignIn(secondsSinceMidnight, signInTime));
}

QString todayTotalText(const SummaryTables &summaries, int student)
{
    return QStringLiteral("本日総回数＝%1回").arg(todayTotalCount(summaries, student));
}

QString studentText(const QString &gradeLabel, const QString &studentName)
{
    return gradeLabel + u' ' + platform::trimSpaces(studentName);
}

QString siteText(const QString &siteName, int bangou)
{
    return siteName + u':' + QString::number(bangou);
}

int subjectFontSize(const QString &subjectName)
{
    return subjectName.size() > 9 ? 20 : 24;
}

bool worksheetsOffered(const QString &studentName, int worksheetsEnabled)
{
    return studentName.contains(u"先生") && worksheetsEnabled == 1;
}
