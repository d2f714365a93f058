#pragma once

#include "reports/student_report.h"

#include <QList>
#include <QString>

class QPrinter;
namespace platform {
class PrintRun;
}

// Student reports on paper: A4 portrait, each student's report a job of its own.

// The printable area of the printer's page as a report target, in twips.
ReportTarget printedPageTarget(const QPrinter &printer);

// Prints the student's report as a job of the run, named by the student's number. False
// when the results file could not be read.
bool printStudentReport(platform::PrintRun &run, const ReportSources &sources, int student,
                        const std::vector<bool> &selectedLevels, int firstLevel, LevelFiguresBook &book,
                        const ReportProgress &progress = {});

// The reports of the students, one after another and each from a new page, in one PDF laid
// out as the printer prints them. The file appears whole or not at all; the text says why
// it could not be written.
bool writeReportsPdf(const QString &path, const ReportSources &sources, const QList<int> &students,
                     const std::vector<bool> &selectedLevels, int firstLevel, QString &error);
