/*
 * Makes the data of the largest class by arithmetic on loop counters, so that runs given the same
 * time measure the same records. FullClassroom writes the roster and results files, then fills the
 * shared roster tables, from which signIn takes its student.
 */
#include "bench/full_class.h"

#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "school/installation_results.h"
#include "school/roster.h"

#include <QFile>

void writeFullResultsFile(const QString &path, const QDateTime &now)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    for (int i = 0; i < ResultTable::Slots; ++i) {
        // Every 37th attempt is timed out; the others spread over 30 to 299.
        const qint32 time = i % 37 == 0 ? TimedOut : 30 + (i * 7) % 270;
        // Oldest first, 260 seconds apart: 20000 records reach back about 60 days, well past the
        // 14-day recent window.
        const QDateTime when = now.addSecs(-qint64(ResultTable::Slots - i) * 260);
        // 7919 shares no factor with 5000, so every student number comes up once before one
        // repeats.
        file.write(attemptRecord(when, qint16(1 + (i * 7919) % MaxBangou), qint16(1 + i % 24), time,
                                 QStringLiteral("01234"))
                       .encode());
    }
}

CriteriaTable fullClassCriteria()
{
    CriteriaTable criteria{};
    for (int level = 1; level <= 24; ++level) {
        CriteriaRow &row = criteria[level];
        row.TargetTime = 60 + level * 3;
        row.LowestTime = row.TargetTime * 3 / 2;
        // The division is in whole numbers, so the rate climbs in steps: 1 for levels 1 to 6, 1.5
        // for 7 to 12, up to 2.5 from 19.
        row.PointRate = 1 + (level - 1) / 6 * 0.5f;
        row.RecentWindowDays.text = QStringLiteral("14");
        row.LimitWindowDays.text = QStringLiteral("1");
    }
    return criteria;
}

QString fullClassRosterText()
{
    QString roster;
    for (int i = 1; i <= FullClassListedStudents; ++i)
        roster += QStringLiteral("%1,%2,0,0,\"生徒%3 %4\",0,\"\",\"\"\r\n")
                      .arg(i * 2)
                      .arg(2005 + i % 15)
                      .arg(i)
                      .arg(QStringLiteral("名前").repeated(1 + i % 3));
    return roster;
}

FullClassroom::FullClassroom()
{
    installation.write(QStringLiteral("data/") + QString::fromUtf8(RosterFileName), fullClassRosterText());
    platform::setClockForTesting([] { return FullClassNow; });
    loadConfiguration(installation.programFolder());
    writeFullResultsFile(resultsPath());
    SharedState &h = sharedState();
    readRosterTables(rosterPath(), FullClassNow.date(), h.SchoolYearStartMonth, h.ConditionalListing,
                     rosterTables());
    h.GradeFilter = QStringLiteral("全学年");
}

FullClassroom::~FullClassroom()
{
    platform::setClockForTesting({});
}

// The number indexes the roster tables unchecked; listed students have the even ones from 2 to
// 4000.
void FullClassroom::signIn(int bangou)
{
    SharedState &h = sharedState();
    h.CurrentBangou = qint16(bangou);
    h.CurrentStudentName = rosterTables().StudentNames[bangou];
    h.CurrentGradeLabel = rosterTables().StudentGradeLabels[bangou];
    applyProfileStep2(programProfile());
}
