// One recomputation of the criteria editor's two distributions, as it runs after every key:
// the whole results file read (20000 records), the level's buckets and its students' best
// times counted and both lists' lines made. Measured on the level with the most records.
#include "bench/full_class.h"
#include "records/results_store.h"
#include "teacher/time_distributions.h"

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>

namespace {

void BM_CriteriaDistributions(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(ResultsFileName));
    writeFullResultsFile(path);
    std::array<int, LevelTableSlots> perLevel{};
    ResultsFileCopy results;
    results.read(path);
    for (const ResultRecord &r : results.records())
        if (r.level >= 1 && r.level <= MaxLevel) ++perLevel[r.level];
    const int level = int(std::max_element(perLevel.begin(), perLevel.end()) - perLevel.begin());

    for (auto _ : state) {
        results.read(path);
        const TimeDistribution distribution = timeDistribution(results.records(), level);
        const QStringList all = allAttemptsLines(level, distribution);
        const QStringList best = bestTimesLines(level, distribution);
        benchmark::DoNotOptimize(all.size() + best.size());
    }
    state.counters["records"] = double(perLevel[level]);
}
BENCHMARK(BM_CriteriaDistributions);

} // namespace
