#include "drill/drill_session.h"

#include "core/cover_form.h"
#include "core/shared_state.h"
#include "drill/drill_form.h"
#include "drill/result_form.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/wait.h"
#include "records/results_store.h"
#include "records/summaries.h"
#include "school/installation_results.h"

void finishDrill()
{
    platform::yield();
    DrillSession &session = drillSession();
    // The drill's clock may ask again while the attempt is recorded and the cover pauses.
    if (session.FinishingGuard) return;
    session.FinishingGuard = true;

    SharedState &h = sharedState();
    if (DrillForm *drill = platform::forms().find<DrillForm>()) {
        drill->showRecordingLabel(!h.TimeOver);
        platform::yield();
        drill->stopDrillClock();
    }
    h.ResultTime = h.TimeOver ? TimedOut : session.ElapsedSeconds;
    recordAttempt(h.LevelIndex);
    if (platform::programEnding()) return;

    platform::forms().show<CoverForm>();
    platform::yield();
    platform::waitResponsive(1000);
    if (platform::programEnding()) return;
    platform::forms().unload<DrillForm>();
    platform::forms().show<ResultForm>();
}

// The record flags rise only once the attempt is in the file: a failed append ends the
// program, and nothing may then claim a record that was never saved.
void recordAttempt(int level)
{
    SharedState &h = sharedState();
    const int student = h.CurrentBangou;
    const CriteriaRow &criteria = h.Criteria[level];
    // The summaries of the level menu, which do not hold this attempt yet.
    const SummaryCell &before = summaryTables().at(level, student);
    h.ClearedBefore = before.doneCount >= criteria.ClearCount && before.totalPoints >= criteria.ClearPoints;

    const ResultRecord record =
        attemptRecord(platform::now(), h.CurrentBangou, qint16(level), h.ResultTime, h.SchoolCode);
    if (!appendResult(resultsPath(), record)) return;

    ResultTable &results = resultTables();
    qint32 &best = results.bestTime[level][student];
    if (best > h.ResultTime) {
        h.RecordFlags[0] = true;
        best = h.ResultTime;
    }
    qint32 &levelBest = results.levelRecord[level];
    if (levelBest > h.ResultTime) {
        levelBest = h.ResultTime;
        h.RecordFlags[1] = true;
    }
}
