// Runs the benchmarks with the library's usual flags and output, then prints how each
// screen's path compares with the summary run of the same run and whether it meets its goal.
#include "bench/ratio_table.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Passes everything on to the reporter the flags chose and keeps the CPU times for the table.
class TeeReporter : public benchmark::BenchmarkReporter {
public:
    explicit TeeReporter(benchmark::BenchmarkReporter *display) : m_display(display) {}

    bool ReportContext(const Context &context) override { return m_display->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        m_display->ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            const double seconds = run.cpu_accumulated_time / double(run.iterations);
            if (run.run_type == Run::RT_Iteration)
                times.addRepetition(run.run_name.str(), seconds);
            else if (run.aggregate_name == "median")
                times.setMedian(run.run_name.str(), seconds);
        }
    }
    void Finalize() override { m_display->Finalize(); }

    MeasuredTimes times;

private:
    benchmark::BenchmarkReporter *m_display;
};

} // namespace

int main(int argc, char **argv)
{
    // The screens are measured on real widgets, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The library's own reporter for --benchmark_format; --benchmark_out keeps its file reporter.
    benchmark::BenchmarkReporter *display = benchmark::CreateDefaultDisplayReporter();
    TeeReporter reporter(display);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Console output takes the table below it; JSON or CSV on stdout stays parseable.
    const bool console = dynamic_cast<benchmark::ConsoleReporter *>(display) != nullptr;
    const std::string table = ratioTable(reporter.times, benchmarkGoals());
    std::fputs(table.c_str(), console ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}
