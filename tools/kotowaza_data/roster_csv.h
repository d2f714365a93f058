#pragma once

// The roster as a spreadsheet keeps it: UTF-8 CSV with the header
// number,name,birth_year,listed,note1,note2 (the notes optional), one student a line.

#include "school/roster.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct RosterFault {
    int line; // of the CSV, from 1
    QString problem;
};

struct RosterImport {
    std::vector<RosterEntry> entries; // the new roster, in file order
    std::vector<RosterFault> faults;  // every refused line; the roster is written only without any
    bool teacherKept = false;         // the current roster's 先生 was carried over
};

// Checks every line of the CSV and builds the new roster from it. An entry keeps the two
// spare values of the current roster's line with its number. When the list has no line
// named "先生", the current roster's "先生" lines are carried over at the end.
RosterImport importRosterCsv(const QByteArray &csv, const std::vector<RosterEntry> &current);
// A list of every student number in UTF-8, with room for a heading, notes and blanks.
constexpr qint64 RosterCsvLimit = qint64(MaxBangou + 1) * 1024;

// Student numbers of the current roster that the new one no longer has.
int removedStudents(const std::vector<RosterEntry> &current, const std::vector<RosterEntry> &next);

struct RosterExport {
    QByteArray csv;    // UTF-8 with a byte order mark, so spreadsheets read it as UTF-8
    QStringList notes; // lines whose status the CSV cannot say exactly
};
// The roster as the CSV that imports back into the same file.
RosterExport exportRosterCsv(const std::vector<RosterLine> &lines);
