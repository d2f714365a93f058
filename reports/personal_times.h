#pragma once

#include "records/result_record.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <span>

// The history of the student using the program, level by level: every completed or slow
// attempt of the last 3650 days with its date, clock time and result time, in date order.

// The heading over the lists (Label5).
QString personalTimesTitle();

// The lines of one level among the given records (readNewestResults of the result
// lists, PeriodListRecords of them). Nothing when the student's grade is outside the
// grade box's group. Failed attempts (90000 and above) are not part of the history.
QStringList personalTimes(int level, int student, int grade, const QString &gradeFilter,
                          std::span<const ResultRecord> records, const QDateTime &now);
