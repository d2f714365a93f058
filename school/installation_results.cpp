/*
 * Binds the general result functions to this installation by handing them its results file, the
 * shared state, the clock and the program-wide tables.
 */
#include "school/installation_results.h"

#include "core/shared_state.h"
#include "platform/clock.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "records/summaries.h"

QString resultsPath()
{
    // Nothing is put between the two parts, so a separator has to come from one of them.
    return sharedState().ProgramDataFolder + QString::fromUtf8(ResultsFileName);
}

bool appendResult()
{
    const SharedState &h = sharedState();
    return appendResult(resultsPath(), attemptRecord(platform::now(), h.CurrentBangou, h.LevelIndex,
                                                     h.ResultTime, h.SchoolCode));
}

bool loadResults()
{
    return loadResults(resultsPath(), resultTables());
}

bool computeSummaries()
{
    return computeSummaries(resultsPath(), sharedState().Criteria, platform::now(), resultTables(),
                            summaryTables());
}
