#pragma once

#include <QtGlobal>

// One attempt at the level LevelIndex: the start that shows the drill form, and the finish
// that records a test attempt and opens the result screen.

// What the start resets and the drill form and the finish share.
struct DrillSession {
    bool FinishingGuard = false; // the finish has started: later requests do nothing
    bool AnswerLocked = false;   // from judging an answer until the next question is posed
    qint32 ElapsedSeconds = 0;
};
DrillSession &drillSession();

// Resets the finishing guard, AnswerLocked and TimeOver, yields once and shows the drill
// form for LevelIndex.
void startDrill();
// Called by the drill form after the last correct answer and at the time limit, once its
// cover panel shows: sets ResultTime, records the attempt, pauses one second behind the
// cover form and opens the result screen. Runs once per attempt.
void finishDrill();
// Compares ResultTime with the best times, raises RecordFlags, sets ClearedBefore and
// appends the attempt to the results file.
void recordAttempt(int level);
