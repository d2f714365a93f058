#pragma once

#include <QString>

// The results of this installation: its results file in the program data folder, the attempt
// the shared state holds and the program's one result and summary tables.

// ProgramDataFolder + the results file name.
QString resultsPath();
// Appends the attempt just finished, from the shared state and the clock.
bool appendResult();
// Loads the results file into the program's result table.
bool loadResults();
// Computes the summaries from the results file, the criteria in the shared state and the clock.
bool computeSummaries();
