// The results load and the summary run on a full file (20000 records, student numbers up
// to 5000, 24 levels), against a floor that only reads the file's bytes and clears the
// summary tables. The summary run should stay within three times the floor.
#include "bench/full_class.h"
#include "records/summaries.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

class FullFile {
public:
    FullFile() { writeFullResultsFile(path); }

    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(ResultsFileName));
    const CriteriaTable criteria = fullClassCriteria();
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
        computeSummaries(file.path, file.criteria, FullClassNow, resultTables(), summaryTables());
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
        // The rows a run over the full file writes, so that the clear costs what it does there.
        for (int level = 1; level <= 24; ++level) summaryTables().cell(level, 1).doneCount = 1;
        summaryTables().clear();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SummaryFloor);

} // namespace
