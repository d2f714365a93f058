#pragma once

#include "core/criteria.h"
#include "records/results_store.h"

#include <QDateTime>
#include <array>
#include <limits>

// The counters and points of one student on one level. The eight summary tables are kept
// as the fields of one cell per level and student, so that summing a record touches one
// place in memory instead of eight.
struct alignas(32) SummaryCell { // aligned so that no cell spans two cache lines
    qint32 todayPoints;          // points of every attempt dated today
    qint32 recentPoints;         // points of every attempt in the level's recent window
    qint32 limitPoints;          // points of every attempt in the level's over-practice window
    qint32 totalPoints;          // points of every loaded attempt
    float todayCount;            // completed attempts dated today
    qint16 doneCount;            // completed attempts (result time below 6000)
    qint16 recentCount;          // completed attempts in the recent window
    qint16 limitCount;           // completed attempts in the over-practice window
};

// One cell a level (1..35 filled, 0 always zero) and student (1..5000, 0 always zero). A
// load holds at most 20000 records, so at most that many of the 180036 places ever hold
// anything: each row keeps a small index into one pool of cells, handed out in the order
// they are first written, and every place not written reads the pool's first cell, which
// stays zero.
class SummaryTables {
public:
    // The most places written between two clears: one for each record a load holds.
    static constexpr int CellCapacity = ResultTable::Slots;

    const SummaryCell &at(int level, int student) const { return m_cells[m_index[level][student]]; }
    // The cell to write. The summary run and tests' fixtures write through here, so that
    // clear() knows which level rows hold something. Throws std::length_error when more
    // than CellCapacity places are written between two clears.
    SummaryCell &cell(int level, int student)
    {
        quint16 &slot = m_index[level][student];
        if (slot == 0) slot = newCell(level);
        return m_cells[slot];
    }
    // Asks the memory for the index entry that a cell of the place goes through.
    void prefetch(int level, int student) const { __builtin_prefetch(&m_index[level][student]); }
    // Whether a cell of the level's row was written since the last clear; a row that was not
    // holds zeros only, and sums over levels may pass it by without touching its memory.
    bool rowWritten(int level) const { return m_rowWritten[level]; }
    // Zeroes every cell; only the level rows and cells written since the last clear are
    // touched.
    void clear();

private:
    quint16 newCell(int level);

    static_assert(CellCapacity <= std::numeric_limits<quint16>::max());
    std::array<std::array<quint16, StudentSlots>, LevelTableSlots> m_index;
    std::array<SummaryCell, CellCapacity + 1> m_cells; // cell 0 is every unwritten place
    int m_cellsUsed;
    std::array<bool, LevelTableSlots> m_rowWritten;
};

// The student's completed attempts today over every level (1..35).
double todayTotalCount(const SummaryTables &summaries, int student);

// The program's one set of tables, allocated once.
SummaryTables &summaryTables();

// Points of one attempt before the level's multiplier: 5 at the target time, up to 55 for
// faster results (the whole result time counts, however many digits it has), 4 up to twice
// the target, 1 up to ten times, else 0; nothing from 99998 on. A target time of 0 gives 55
// to a result of 0 (as fast as a result can be) and 0 to any slower one. A whole number, as
// a double: a result time edited below 0 can earn more than 32 bits hold.
double basePoints(qint32 targetTime, qint32 resultTime);
// With the multiplier, rounded down; a whole number as well, which a large PointRate can
// also take beyond 32 bits. The summary run reports a sum that leaves that range.
double attemptPoints(const CriteriaRow &level, qint32 resultTime);

// Rebuilds every table from the results file, as of the given local moment: clears them,
// loads the file into results (with its best times) and sums the kept records. False
// when the program ends (a load failure, or a sum that leaves the 32-bit range, which
// shows the "回数求" message).
bool computeSummaries(const QString &path, const CriteriaTable &criteria, const QDateTime &now,
                      ResultTable &results, SummaryTables &summaries);
