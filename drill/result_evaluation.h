#pragma once

#include "core/criteria.h"
#include "records/summaries.h"

#include <QString>
#include <array>

// What the result screen shows and plays for the attempt just recorded.

// The multiplier in its shortest decimal form: "1", "1.5".
QString pointRateText(float pointRate);
// "獲得ポイント：11点×2→22点": the points the summaries count for this result, before and
// after the level's multiplier.
QString pointsLine(const CriteriaRow &level, qint32 resultTime);
// "今の成績：50秒", or "記録なし" for an attempt that earns no points.
QString resultTimeLine(qint32 resultTime);
// Today's completed attempts: over all levels "（7回目)", on this level " (このレベル　3回目)".
QString todayAttemptsText(const SummaryTables &summaries, int student);
QString todayLevelAttemptsText(const SummaryCell &cell);

enum class ResultSound {
    None,
    TopRecord,      // 最高1.wav
    PersonalRecord, // a file of the slot 自己最高音2
    WithinLowest,   // a file of the slot 不合格音1
};

// The announcement of the attempt (text empty when Label20 stays hidden) and its sound.
struct Announcement {
    QString text;
    ResultSound sound = ResultSound::None;
};
// The first case that matches: the time-out, both records, the personal record, the
// record of the level, a result within the lowest passing time.
Announcement announcement(bool timeOver, const std::array<bool, 2> &recordFlags, qint32 resultTime,
                          qint32 lowestTime);

constexpr const char16_t *LevelClearedText = u"このレベルクリア";
constexpr const char16_t *MoveOnText = u"次のレベルへ進みましょう";
constexpr const char16_t *GoalText = u"目標レベルクリア。おめでとう！";

// Where the student stands on the level after the attempt, from the summaries that include it.
struct ResultStanding {
    bool cleared = false;       // in the recent window
    bool overPractised = false; // in the over-practice window
    bool finalLevel = false;
    bool goalBanner = false; // cleared the final level, and no level asks for 9999 attempts
    bool passSound = false;  // cleared the final level for the first time
};
ResultStanding resultStanding(const CriteriaTable &criteria, int level, int finalLevel,
                              const SummaryCell &cell, bool clearedBefore);

// What the half-second tick does beside showing "メニューへ".
struct ButtonsAfterPause {
    enum class Label2 { Unchanged, Hidden, MoveOn };
    Label2 label2 = Label2::Unchanged;
    bool againShown = true; // "もう一度"
};
// A student who has overdone a cleared level is sent on to the next one, unless the level
// is the last one or the goal had been reached before.
ButtonsAfterPause buttonsAfterPause(const ResultStanding &standing, bool goalReachedEarlier);
