// The student list build (the summary run, the roster read, the rows in every display
// mode) with 2000 listed students and a full results file of 20000 records. Its ratio to
// the summary run alone, measured in the same run, shows what the list adds.
#include "menu/student_list.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ListedStudents = 2000;

class Classroom {
public:
    Classroom()
    {
        sources.resultsPath = dir.filePath(QString::fromUtf8(ResultsFileName));
        sources.rosterPath = dir.filePath(QString::fromUtf8(RosterFileName));
        sources.now = QDateTime(QDate(2024, 5, 10), QTime(17, 0));
        sources.schoolYearStartMonth = 4;
        QFile results(sources.resultsPath);
        if (!results.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(sources.resultsPath));
        for (int i = 0; i < ResultTable::Slots; ++i) {
            const QDateTime when = sources.now.addSecs(-qint64(ResultTable::Slots - i) * 260);
            const qint32 time = i % 37 == 0 ? TimedOut : 30 + (i * 7) % 270;
            results.write(attemptRecord(when, qint16(1 + (i * 7919) % MaxBangou), qint16(1 + i % 24), time,
                                        QStringLiteral("01234"))
                              .encode());
        }
        for (int level = 1; level <= 24; ++level) {
            sources.criteria[level].TargetTime = 60 + level * 3;
            sources.criteria[level].PointRate = 1.5f;
            sources.criteria[level].RecentWindowDays.text = QStringLiteral("14");
            sources.criteria[level].LimitWindowDays.text = QStringLiteral("1");
        }
        // Students of every grade, with the teacher's spare numbers above them.
        QString roster;
        for (int i = 1; i <= ListedStudents; ++i)
            roster += QStringLiteral("%1,%2,0,0,\"生徒%3 %4\",0,\"\",\"\"\r\n")
                          .arg(i * 2)
                          .arg(2005 + i % 15)
                          .arg(i)
                          .arg(QStringLiteral("名前").repeated(1 + i % 3));
        QFile file(sources.rosterPath);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(platform::encodeCp932(roster, sources.rosterPath)) < 0)
            qFatal("cannot write %s", qPrintable(sources.rosterPath));
    }

    QTemporaryDir dir;
    StudentListSources sources;
};

void BM_StudentListBuild(benchmark::State &state)
{
    static Classroom classroom;
    const QString filter = QStringLiteral("全学年");
    StudentList list;
    int mode = 0;
    for (auto _ : state) {
        buildStudentList(classroom.sources, mode, filter, list);
        mode = (mode + 1) % DisplayModeCount;
        benchmark::DoNotOptimize(list.rows.size());
    }
    if (list.rows.size() != ListedStudents) state.SkipWithError("not every student was listed");
}
BENCHMARK(BM_StudentListBuild)->Unit(benchmark::kMillisecond);

} // namespace
