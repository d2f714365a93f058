#pragma once

#include "core/criteria.h"
#include "records/summaries.h"
#include "school/roster.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Row 0 of the student list, which chooses nobody.
inline const QString StudentListPlaceholder = QStringLiteral("－－－－－－");

// The counter pair of a row: 0 today count / done count, 1 today points / total points,
// 2 today points / today count, 3 total points / done count.
constexpr int DisplayModeCount = 4;

// A student's sums over levels 1..35 of the summary tables.
struct StudentCounts {
    qint64 todayCount = 0;
    qint64 todayPoints = 0;
    qint64 doneCount = 0;
    qint64 totalPoints = 0;
};
StudentCounts studentCounts(const SummaryTables &summaries, int bangou);

// The counters of a row in the display mode, "A/B", each right-aligned to its width.
QString countsText(const StudentCounts &counts, int mode);
// Full-width spaces that line the counters up: 9 characters for label and name, 11 for
// kindergarten grades except in mode 1; none when the name is longer.
QString rowPad(int labelAndNameLength, int grade, int mode);
// The visible row: short grade label, name, pad and counters.
QString studentRow(const RosterEntry &entry, int grade, const StudentCounts &counts, int mode);

// The visible rows after the placeholder and, for each, the student's number and what the
// name label shows when the row is chosen: its first ten characters, and when a double click
// signs in with it, the row up to the "/" between its counters.
struct StudentList {
    QStringList rows;
    QList<qint16> numbers;
    QStringList chosenNames;
    QStringList signInNames;
};
// Rows of the listed roster slots whose grade the filter selects, oldest birth year first,
// then in text order.
StudentList studentListRows(const RosterTables &roster, const SummaryTables &summaries, int mode,
                            const QString &filterText);

// Where the student list comes from.
struct StudentListSources {
    QString resultsPath;
    QString rosterPath;
    CriteriaTable criteria;
    QDateTime now;
    double schoolYearStartMonth = 0;
    double conditionalListing = 0;
};
// The program's files, settings and clock.
StudentListSources programStudentListSources();

// The list display without its widgets: the summaries afresh, the roster read into the
// roster tables, the rows. False when the program ends on a results failure; throws
// platform::FileError for a roster that cannot be read.
bool buildStudentList(const StudentListSources &sources, int mode, const QString &filterText,
                      StudentList &list);
