// Runs the benchmarks and prints how each screen's path compares with the summary run.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Prints as usual and keeps each benchmark's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    }
    std::map<std::string, double> seconds;
};

struct Ratio {
    const char *name;
    const char *reference;
    const char *goal;
};

} // namespace

int main(int argc, char **argv)
{
    // The level menu is measured on real widgets, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio &ratio : {Ratio{"BM_ComputeSummaries", "BM_SummaryFloor", "goal: at most 3x"},
                               Ratio{"BM_StudentListBuild", "BM_ComputeSummaries", "goal: under 50 ms"},
                               Ratio{"BM_LevelMenuActivate", "BM_ComputeSummaries", "goal: under 100 ms"},
                               Ratio{"BM_ReportBlock", "BM_ComputeSummaries", "goal: at most 20x"}}) {
        const auto measured = reporter.seconds.find(ratio.name);
        const auto reference = reporter.seconds.find(ratio.reference);
        if (measured == reporter.seconds.end() || reference == reporter.seconds.end()) continue;
        std::printf("%s / %s = %.2f (%.2f ms; %s)\n", ratio.name, ratio.reference,
                    measured->second / reference->second, measured->second * 1000, ratio.goal);
    }
    benchmark::Shutdown();
    return 0;
}
