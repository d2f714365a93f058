#pragma once

#include "records/result_record.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

constexpr const char *ResultsFileName = "成績累積データ.dat";
constexpr const char *ResultsTempFileName = "成績累積データtemp.dat";

// The newest records of the results file as the summaries and views use them, and the
// best times derived while loading. Slots 1..loadedCount are valid.
struct ResultTable {
    static constexpr int Slots = 20000;

    int loadedCount = 0;
    std::array<double, Slots + 1> date{};
    std::array<double, Slots + 1> time{};
    std::array<qint16, Slots + 1> Bangou{};
    std::array<qint16, Slots + 1> level{};
    std::array<qint32, Slots + 1> resultTime{};
    // [level][student]: the lowest result time read; 99999 when there is none. Level 0
    // and student 0 are never set and hold 0.
    std::array<std::array<qint32, StudentSlots>, LevelTableSlots> bestTime{};
    // [level]: the lowest best time of students 1..1000; level 0 is never set.
    std::array<qint32, LevelTableSlots> levelRecord{};

    void clear();
};

// The program's one table, allocated once; cleared for tests by clear().
ResultTable &resultTables();

// Appends the record under the append lock, as record number file length / 44 + 1 (which
// also overwrites a trailing partial record). A busy lock is waited for in 1-second steps;
// any other failure shows "成績ランダムファイル記録" and ends the program (false).
bool appendResult(const QString &path, const ResultRecord &record);

// Number of whole records in the file (0 when it is missing).
qint32 resultCount(const QString &path);
// Record k (1-based); nothing when there is no such record or the file cannot be read.
std::optional<ResultRecord> readResult(const QString &path, qint32 k);

// What became of a correction or a deletion of a record the teacher was shown.
enum class RecordChange {
    Done,
    // Record k is no longer the record shown: another station deleted an earlier one (the
    // later records moved up), changed this one or deleted it. Nothing was written and no
    // message shown: the caller reads the file again.
    NotAsShown,
    // One message has been shown; the program goes on (or is ending).
    Failed,
};
// Writes record k in place under the append lock, when it still holds the bytes of shown.
RecordChange rewriteResult(const QString &path, qint32 k, const ResultRecord &shown,
                           const ResultRecord &record);
// Removes record k under the append lock, when it still holds the bytes of shown, so that
// no append is lost meanwhile. The new sequence replaces the old one in a single rename:
// whenever the program dies, one of the two sequences is the file, whole. The new file keeps
// the old one's mode, group and owner as far as this account may give them; where another
// station would lose its right to write it, nothing is deleted and one message says why.
RecordChange deleteResult(const QString &path, qint32 k, const ResultRecord &shown);

// Settles what a deletion that died left behind (see the rules in the implementation).
// The load and every writer run it first.
void recoverInterruptedDeletion(const QString &path);

// Fills the table from the newest 20000 records of the file and derives the best times.
// Waits while the file is busy or the folder is missing as the failure asks; shows the
// diagnostic message and ends the program (false) on any other failure, also on a record
// whose student number or level lies outside the tables.
bool loadResults(const QString &path, ResultTable &table);

// Where a deletion stands; tests stop the process at each point.
enum class DeletionPoint { Locked, TempCreated, FirstPartCopied, TempComplete, Replaced };
void setDeletionProbeForTesting(std::function<void(DeletionPoint)> probe);
