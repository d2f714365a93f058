// The results load and the summary run on a full file (20000 records, student numbers up
// to 5000, 24 levels), against a floor that only reads the file's bytes and clears the
// summary tables. The summary run should stay within three times the floor.
#include "records/summaries.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const QDateTime Now(QDate(2024, 5, 10), QTime(17, 0));

class FullFile {
public:
    FullFile()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        for (int i = 0; i < ResultTable::Slots; ++i) {
            const int level = 1 + i % 24;
            const qint32 time = i % 37 == 0 ? TimedOut : 30 + (i * 7) % 270;
            const QDateTime when = Now.addSecs(-qint64(ResultTable::Slots - i) * 260);
            file.write(attemptRecord(when, qint16(1 + (i * 7919) % MaxBangou), qint16(level), time,
                                     QStringLiteral("01234"))
                           .encode());
        }
        for (int level = 1; level <= 24; ++level) {
            CriteriaRow &row = criteria[level];
            row.TargetTime = 60 + level * 3;
            row.LowestTime = row.TargetTime * 3 / 2;
            row.PointRate = 1 + (level - 1) / 6 * 0.5f;
            row.RecentWindowDays.text = QStringLiteral("14");
            row.LimitWindowDays.text = QStringLiteral("1");
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(ResultsFileName));
    CriteriaTable criteria{};
};

FullFile &fullFile()
{
    static FullFile file;
    return file;
}

void BM_LoadResults(benchmark::State &state)
{
    FullFile &file = fullFile();
    for (auto _ : state) {
        loadResults(file.path, resultTables());
        benchmark::DoNotOptimize(resultTables().loadedCount);
    }
}
BENCHMARK(BM_LoadResults);

void BM_ComputeSummaries(benchmark::State &state)
{
    FullFile &file = fullFile();
    for (auto _ : state) {
        computeSummaries(file.path, file.criteria, Now, resultTables(), summaryTables());
        benchmark::DoNotOptimize(summaryTables().at(24, 4999).totalPoints);
    }
}
BENCHMARK(BM_ComputeSummaries);

void BM_SummaryFloor(benchmark::State &state)
{
    FullFile &file = fullFile();
    std::vector<char> bytes(size_t(ResultTable::Slots) * ResultRecord::Size);
    for (auto _ : state) {
        QFile in(file.path);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(in.read(bytes.data(), qint64(bytes.size())));
        summaryTables().clear();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SummaryFloor);

} // namespace
