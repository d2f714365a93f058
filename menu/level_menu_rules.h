#pragma once

#include "core/criteria.h"
#include "records/summaries.h"
#include "school/level_rules.h"

#include <QChar>
#include <QString>
#include <array>
#include <optional>

// The worksheet button: for a name with "先生" in it, when the program prints worksheets.
bool worksheetsOffered(const QString &studentName, int worksheetsEnabled);

// Where the level columns go between the screen's edges (twips relative to the design
// screen): as many whole columns as fit, never one cut at an edge. From five levels on a
// column is 3456 twips wide and a scroll bar picks the first shown column; on a 4:3 screen
// four columns show and the bar runs 1..LevelCount - 3, and a wider screen shows more.
struct LevelStrip {
    int columnWidth = 0;
    int visibleColumns = 0;
    int firstLeft = 0;     // left edge of the first shown column
    int scrollMaximum = 1; // the scroll bar runs 1..scrollMaximum
    bool scrollShown = false;
};
LevelStrip levelStrip(int levelCount, int screenLeft, int screenRight);
// Left edge of a level's column when the strip starts at the level scroll; nullopt when the
// column is not shown.
std::optional<int> levelColumnLeft(const LevelStrip &strip, int level, int scroll);
// LevelMenuScroll when the menu becomes active: 1 when 0 or beyond the bar's maximum.
int activeLevelMenuScroll(int stored, int scrollMaximum);
// LevelMenuScroll after the bar moved: 1 when the value exceeds LevelCount.
int scrolledLevelMenuScroll(int barValue, int levelCount);

// The level a key starts: "1".."9" levels 1..9, "a".."d" levels 10..13; 0 for other keys
// and levels that do not exist.
int levelForKey(QChar key, int levelCount);

// Texts of a level column.
QString startButtonCaption(int level); // "ｽﾀｰﾄ(&1)"
QString startButtonToolTip();
QString todayCountsText(const SummaryCell &cell); // "3回/15点" or "-----"
QString totalCountsText(const SummaryCell &cell); // "12回/60点" or "------"
QString recentWindowText(const CriteriaRow &criteria, const SummaryCell &cell);
QString criteriaText(const CriteriaRow &criteria); // "目標=60秒 3回/20点(×1.5)"

// Texts of the menu's head.
QString minutesSinceSignInText(int secondsSinceMidnight, int signInTime); // "起動後12分"
// The student's completed attempts today over levels 1..35: "本日総回数＝7回".
QString todayTotalText(const SummaryTables &summaries, int student);
QString studentText(const QString &gradeLabel, const QString &studentName); // Label12
QString siteText(const QString &siteName, int bangou);                      // Label13
int subjectFontSize(const QString &subjectName);                            // Label11
