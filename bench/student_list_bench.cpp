// The student list build (the summary run, the roster read, the rows in every display
// mode) with 2000 listed students and a full results file of 20000 records. Its ratio to
// the summary run alone, measured in the same run, shows what the list adds.
#include "bench/full_class.h"
#include "menu/student_list.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class Classroom {
public:
    Classroom()
    {
        sources.resultsPath = dir.filePath(QString::fromUtf8(ResultsFileName));
        sources.rosterPath = dir.filePath(QString::fromUtf8(RosterFileName));
        sources.now = FullClassNow;
        sources.schoolYearStartMonth = 4;
        sources.criteria = fullClassCriteria();
        writeFullResultsFile(sources.resultsPath);
        QFile file(sources.rosterPath);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(platform::encodeCp932(fullClassRosterText(), sources.rosterPath)) < 0)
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
    if (list.rows.size() != FullClassListedStudents) state.SkipWithError("not every student was listed");
}
BENCHMARK(BM_StudentListBuild)->Unit(benchmark::kMillisecond);

} // namespace
