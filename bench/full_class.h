#pragma once

#include "core/criteria.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_messages.h"

#include <QDateTime>
#include <QString>

// A class at the largest sizes the program supports: 20000 records over student numbers up to 5000 and
// 24 levels, 2000 listed students of every grade.
inline const QDateTime FullClassNow(QDate(2024, 5, 10), QTime(17, 0));
constexpr int FullClassListedStudents = 2000;

// Writes the full results file, the newest record just before now.
void writeFullResultsFile(const QString &path, const QDateTime &now = FullClassNow);
// The criteria the file's points are counted with: 24 levels, a 14-day recent window.
CriteriaTable fullClassCriteria();
// Roster lines of the listed students, numbered 2, 4, .. so that spare numbers lie between.
QString fullClassRosterText();

// The program's view of the full class: an installation with the demo's settings, the full
// roster and results file, its configuration loaded, the clock at FullClassNow and message
// boxes recorded. One at a time; the clock is the system's again when it goes.
class FullClassroom {
public:
    FullClassroom();
    ~FullClassroom();

    // Signs in the listed student with this number as O.K. on the student list does.
    void signIn(int bangou);

    TempInstallation installation;
    ScriptedMessages messages;
};
