/*
 * Decides which levels a student may start. updateLevelButtons opens level 1 and walks upward
 * once, each level that passes on opening the next, with the small predicates answering for one
 * level at a time. applyPracticeCriteria stands apart and changes the criteria table itself.
 */
#include "school/level_rules.h"

namespace {

// ClearPoints of a slot past the table counts as not 9999.
bool asksForAllPoints(const CriteriaTable &criteria, int level)
{
    return level < CriteriaSlots && criteria[level].ClearPoints == 9999;
}

} // namespace

bool isPracticeLevel(const QString &levelName)
{
    return levelName.contains(u'練');
}

bool levelCleared(const CriteriaRow &criteria, const SummaryCell &cell)
{
    return cell.recentPoints >= criteria.ClearPoints && cell.recentCount >= criteria.ClearCount;
}

bool overPractised(const CriteriaRow &criteria, const SummaryCell &cell)
{
    const double count = criteria.OverCount.number(), points = criteria.OverPoints.number();
    return (count != 0 && cell.limitCount >= count) || (points != 0 && cell.limitPoints >= points);
}

LevelButtons updateLevelButtons(const ProgramProfile &profile, const CriteriaTable &criteria,
                                const SummaryTables &summaries, int student, bool teacher)
{
    LevelButtons out;
    const int last = std::min<int>(profile.LevelCount, MaxLevel);
    const int F = profile.FinalLevel;
    // FinalLevel is checked before it indexes the table; outside the range the flag stays false.
    if (F >= 0 && F <= MaxLevel) out.FinalLevelCleared = levelCleared(criteria[F], summaries.at(F, student));
    if (last >= 1) out.level[1].enabled = true;
    // Ends only the free passage through practice levels. With level 1 uncleared and level 2 a
    // practice level, 2 is enabled but does not open 3; a cleared level 4 still opens 5.
    bool blocked = false;
    for (int i = 1; i <= last; ++i) {
        const bool practice = isPracticeLevel(profile.LevelNames[i]);
        if (practice) out.level[i].enabled = true;
        const SummaryCell &cell = summaries.at(i, student);
        const bool passesOn = (!blocked && practice) || levelCleared(criteria[i], cell) || teacher ||
                              asksForAllPoints(criteria, i + 1);
        if (!passesOn) {
            blocked = true;
            continue;
        }
        if (i == last) continue;
        out.level[i + 1].enabled = true;
        // Runs after the previous round may have enabled level i, so the shutting has the last
        // word on it. The next level stays open.
        if (!practice && !out.FinalLevelCleared && overPractised(criteria[i], cell))
            out.level[i] = {false, true};
    }
    return out;
}

void applyPracticeCriteria(const ProgramProfile &profile, CriteriaTable &criteria)
{
    for (int i = 1; i <= std::min<int>(profile.LevelCount, MaxLevel); ++i) {
        if (!isPracticeLevel(profile.LevelNames[i])) continue;
        criteria[i].TargetTime = 600;
        criteria[i].LowestTime = 600;
    }
}
