#pragma once

#include "core/criteria.h"
#include "core/program_profile.h"
#include "records/summaries.h"

#include <QString>
#include <array>

// Which levels a student may start and what clearing a level means: the level menu opens
// its buttons by these rules, and the drill judges a finished attempt by them.

// Which levels the student may start, as updateLevelButtons decides it.
struct LevelButtonState {
    bool enabled = false;      // the start button can be clicked
    bool overPractice = false; // "やりすぎ禁止" covers the start button
};

struct LevelButtons {
    bool FinalLevelCleared = false;                 // FinalLevel is cleared in its recent window
    std::array<LevelButtonState, LevelSlots> level; // 1..LevelCount
};

constexpr const char16_t *OverPracticeText = u"やりすぎ禁止";

// A practice level has "練" in its name.
bool isPracticeLevel(const QString &levelName);
// Cleared: recentPoints >= ClearPoints and recentCount >= ClearCount.
bool levelCleared(const CriteriaRow &criteria, const SummaryCell &cell);
// Over-practice: a limit that is not 0 reached within the over-practice window.
bool overPractised(const CriteriaRow &criteria, const SummaryCell &cell);

// Levels open one after another as the student clears them; practice levels are open and
// pass on until the first level that does not; the teacher passes every level on; a level
// passes on when the next one asks for 9999 points. A level that passes on (not the last,
// not a practice level) shuts when overdone, unless FinalLevel is cleared. The states do
// not depend on an earlier run.
LevelButtons updateLevelButtons(const ProgramProfile &profile, const CriteriaTable &criteria,
                                const SummaryTables &summaries, int student, bool teacher);

// Practice levels run with TargetTime and LowestTime 600 in the table held in memory,
// until the criteria file is read again.
void applyPracticeCriteria(const ProgramProfile &profile, CriteriaTable &criteria);
