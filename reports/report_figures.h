#pragma once

#include "records/result_record.h"
#include "reports/report_rankings.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The figures of one report block, read from the results file in two passes: the student's
// own statistics from the newest records, then the school's statistics and the student's
// attempts for the graph from every record. Only attempts of the last 3650 days at levels
// up to the program's level count take part.

// Attempts of this many seconds and more are too slow to count; they are still plotted.
constexpr qint32 CountedBelow = 1800;
// The first pass reads at most this many of the newest records.
constexpr int NewestRecordsForStudent = 20000;

// Which attempts a report block is about.
struct BlockSubject {
    int student = 0;
    int level = 0;
    int levelCount = 0;
    bool studentInGradeGroup = true; // only then are the student's attempts plotted
    QDateTime now;
};

// First pass: the student's counted attempts at the level.
struct StudentAttempts {
    int count = 0;
    qint64 sum = 0;
    qint32 maximum = 0;
};
StudentAttempts countStudentAttempts(std::span<const ResultRecord> newest, const BlockSubject &subject);

// The top of the graph in seconds: the largest counted time rounded up to the next ten
// above it, at most 1000; 10 when nothing was counted.
int graphScale(qint32 maximum);

// One attempt of the student in the graph: its place among the counted attempts, its time
// and its date.
struct PlottedAttempt {
    int k = 0; // counted attempts up to and including this one
    qint32 time = 0;
    double date = 0;
};

// Second pass: the school's figures at the level and the student's plotted attempts.
struct SchoolFigures {
    qint64 schoolSum = 0; // of the counted attempts of every student
    int schoolCount = 0;
    qint32 schoolBest = TimedOut;   // of every attempt
    std::optional<double> lastDate; // of the newest record of any student and level
    int counted = 0;                // the student's counted attempts among every record
    std::vector<PlottedAttempt> plotted;
};
SchoolFigures collectSchoolFigures(std::span<const ResultRecord> all, const BlockSubject &subject);

// The numbers and texts of the statistics column, lines 1 to 9 and the note half a line
// below line 9; a line left out is empty.
struct StatisticsInputs {
    StudentAttempts student;
    const SchoolFigures &school;
    QString bestTimeText; // the student's last personal best in the graph, "57秒"; empty without one
    const LevelFigures &figures;
};
std::array<QString, 10> statisticsLines(const StatisticsInputs &inputs);

// A number rounded to a whole one, without leading zeros; nothing for 0.
QString wholeNumberText(double value);
// A rank text as a number ("  3" is "3"); a text that is not a number stays as it is.
QString rankText(const QString &text);
// A best time as the graph labels it: "57秒"; "---" for the file's 99999, which is no time.
QString timeLabel(qint32 time);
// A date of a label: the whole short date, or only month and day when the year is the
// same as that of the date before it.
QString shortenedDate(double date, double dateBefore);
