#pragma once

#include "records/result_record.h"
#include "records/results_reader.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

// How the recorded result times of one level spread, in buckets of 10 seconds: over every
// attempt, and over each student's best attempt.
struct TimeDistribution {
    static constexpr int AllAttemptsTop = 100; // 1000 seconds and above
    static constexpr int BestTimesTop = 30;    // 300 seconds and above

    int attempts = 0;
    std::array<int, AllAttemptsTop + 1> allAttempts{};
    std::array<int, BestTimesTop + 1> bestTimes{};
};

// The distribution of the level's records (level 1..35); records of other levels are
// passed over. A time-out counts like any other time, so a student with nothing but
// time-outs lands in the top bucket of both.
TimeDistribution timeDistribution(std::span<const ResultRecord> records, int level);

// The attempts one star stands for: a tenth of the fullest bucket, rounded down, at least 1.
int starUnit(std::span<const int> buckets);
// Stars of a bucket: count / unit, halves rounded up.
int starCount(int count, int unit);

// The lines of "全成績": a heading with the level's attempts, then one line a bucket.
QStringList allAttemptsLines(int level, const TimeDistribution &distribution);
// The lines of "最高タイム": a heading, then one line a bucket of best times.
QStringList bestTimesLines(int level, const TimeDistribution &distribution);

// The whole results file, read afresh on every call into the same memory.
class ResultsFileCopy {
public:
    ResultsFileCopy();
    // Every whole record, oldest first; a missing file has none. Waits while the file is
    // busy; false when it cannot be read, and the records of the last read stay. Only the
    // first failure of the copy shows its message: the copy is read on every key.
    bool read(const QString &path);
    std::span<const ResultRecord> records() const { return m_records; }

private:
    ResultsReader m_reader;
    std::vector<ResultRecord> m_records;
    bool m_failureShown = false;
};
