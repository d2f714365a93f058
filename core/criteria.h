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

// The help text of a criteria column (1..12) as the criteria editor shows it.
QString criteriaColumnHelp(int column);
// The twelve titles of the file's first line.
QStringList criteriaTitles();

// Reads the file line by line into slots 0, 1, 2, ...; slots beyond the last line keep
// their contents. Throws platform::FileError when the file is missing or ends mid-line.
void loadCriteria(const QString &path, CriteriaTable &table);

// Why a level's cell text (column 1..12) cannot go into the file: the file cannot hold it
// (a separator, a double quote, a line break, a character outside CP932), the loader would
// refuse it (a whole number out of its column's range), or its column needs a number and
// the loader would silently read the text as 0. Empty when the text can be saved as typed.
QString criteriaValueProblem(int column, const QString &text);

// The first cell of the editor's level rows (row 0 the titles, then one row per level,
// twelve cell texts each) that cannot be saved.
struct CriteriaCellProblem {
    int level = 0;  // the row: 1 is the first level
    int column = 0; // 1..12
    QString problem;
    // One line for the teacher naming the level and the column.
    QString message() const;
};
std::optional<CriteriaCellProblem> criteriaRowsProblem(const QList<QStringList> &rows);

// Writes the editor's rows (row 0 the titles, then one row per level, twelve cell texts
// each, written as typed) and reloads the table from the written file. The file is
// replaced atomically. Rows with a cell that cannot be saved throw FileError before
// anything is written.
void saveCriteria(const QString &path, const QList<QStringList> &rows, CriteriaTable &table);
