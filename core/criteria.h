#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// A criteria value that is kept as typed: numeric when the item is a number, text otherwise.
// In judgements a text counts as 0.
struct LooseValue {
    QString text;
    double number() const;
};

// The standards of one level. Slot 0 of the table receives the file's title line.
struct CriteriaRow {
    qint32 TargetTime = 0;       // seconds a good student reaches; pivot of the points rule
    qint32 LowestTime = 0;       // lowest passing time; a drill times out at 5 x this
    qint32 ClearPoints = 0;      // points needed to clear the level
    qint16 ClearCount = 0;       // completed attempts needed to clear the level
    float PointRate = 0;         // multiplier of each attempt's points, rounded down
    LooseValue OverCount;        // attempts in the over-practice window that shut the level; 0 = none
    LooseValue OverPoints;       // points in the over-practice window that shut the level; 0 = none
    LooseValue RecentWindowDays; // days of attempts that count for clearing
    LooseValue LimitWindowDays;  // days of the over-practice window
    LooseValue SpareColumn10;
    LooseValue SpareColumn11;
    LooseValue SpareColumn12;
};

constexpr int CriteriaSlots = 36; // levels 0..35
using CriteriaTable = std::array<CriteriaRow, CriteriaSlots>;

constexpr const char *CriteriaFileName = "タイム回数データ.txt";
// The title line and a line for every level slot, twelve values each, with room for blanks.
constexpr qint64 CriteriaFileLimit = (CriteriaSlots + 1) * 12 * 64;

// The help text of a criteria column (1..12) as the criteria editor shows it.
QString criteriaColumnHelp(int column);
// The twelve titles of the file's first line.
QStringList criteriaTitles();

// Reads the file line by line into slots 0, 1, 2, ...; slots beyond the last line keep
// their contents. Throws platform::FileError when the file is missing or ends mid-line.
void loadCriteria(const QString &path, CriteriaTable &table);

// The values a criteria column takes (columns 1..9; the spare columns take any text the
// file holds). Across the whole range every judgement that reads the column stays within
// its types for the largest class, 20000 attempts of one student on one level.
struct CriteriaRange {
    double lowest = 0;
    double highest = 0;
    bool wholeNumbers = true;
    // An empty cell is read as 0, which the column takes as "none".
    bool blankAllowed = false;
};

// Times in seconds: five times the lowest time, the drill's time limit, stays below 99998,
// from which a result time marks a drill without a result.
constexpr double LongestCriteriaTime = 19999;
// 20000 attempts of 55 points (a result of 0 seconds) times this fit one 32-bit sum.
constexpr double HighestPointRate = 1952;
// A window longer than this reaches past the first date a results record can hold.
constexpr double LongestWindowDays = 2958465;

std::optional<CriteriaRange> criteriaColumnRange(int column);

// Whether a cell was typed by the teacher or kept as the file had it. A typed cell must be
// a value of its column's range as typed; a kept one only has to be one as the loader
// reads it (a blank or a text there is read as 0), so that what a school's file already
// holds never blocks a save unless the program could not run with it.
enum class CellOrigin { Typed, Kept };

// Why a level's cell text (column 1..12) cannot go into the file: the file cannot hold it
// (a separator, a double quote, a line break, a character outside CP932), the loader would
// refuse it (a whole number out of its column's type), or it is no value of its column's
// range. Empty when the text can be saved as typed.
QString criteriaValueProblem(int column, const QString &text, CellOrigin origin = CellOrigin::Typed);

// The first cell of the editor's level rows (row 0 the titles, then one row per level,
// twelve cell texts each) that cannot be saved.
struct CriteriaCellProblem {
    int level = 0;  // the row: 1 is the first level
    int column = 0; // 1..12
    QString problem;
    // One line for the teacher naming the level and the column.
    QString message() const;
};
// Cells that differ from the same cell of kept (the rows as the file had them) are judged
// as typed, the others as kept.
std::optional<CriteriaCellProblem> criteriaRowsProblem(const QList<QStringList> &rows,
                                                       const QList<QStringList> &kept);

// Values of the rows that lie in their ranges but go against their column's help text (a
// target time above the lowest time, a lowest time of 0, a level to clear whose points are
// counted over no days), one line each. Only levels with a cell that differs from kept are
// judged.
QStringList criteriaRowsDoubts(const QList<QStringList> &rows, const QList<QStringList> &kept);

// Writes the editor's rows (row 0 the titles, then one row per level, twelve cell texts
// each, written as typed) and reloads the table from the written file. The file is
// replaced atomically. Rows with a cell that cannot be saved, even as kept, throw
// FileError before anything is written.
void saveCriteria(const QString &path, const QList<QStringList> &rows, CriteriaTable &table);
