// One block of the student report at the largest class the program supports: both rankings of 2000
// listed students, both passes over 20000 records, and the drawing on an image of the
// report area's size. Its ratio to the summary run shows what a block costs.
#include "bench/full_class.h"
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "records/summaries.h"
#include "reports/report_painter.h"
#include "school/installation_results.h"
#include "school/roster.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_messages.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_ReportBlock(benchmark::State &state)
{
    TempInstallation installation;
    ScriptedMessages messages;
    installation.write(QStringLiteral("data/") + QString::fromUtf8(RosterFileName), fullClassRosterText());
    platform::setClockForTesting([] { return FullClassNow; });
    loadConfiguration(installation.programFolder());
    applyProfileStep2(programProfile());
    writeFullResultsFile(resultsPath());
    const SharedState &h = sharedState();
    readRosterTables(rosterPath(), FullClassNow.date(), h.SchoolYearStartMonth, h.ConditionalListing,
                     rosterTables());
    computeSummaries();

    const ReportSources sources = programReportSources(2, QStringLiteral("全学年"), RankingBasis::Total);
    const ReportTarget area{ReportKind::Screen, 8355, 8715, 15};
    const platform::TwipsScale scale; // 1024 x 768
    QImage image(scale.size(8355, 8715), QImage::Format_RGB32);
    LevelFiguresBook book;
    for (auto _ : state) {
        const std::optional<ReportBlock> block = reportBlock(sources, 2, 2, 0.05 * area.height, area, book);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale.pixelsPerTwip(), scale.pixelsPerTwip());
        if (block) paintReportBlock(painter, *block, area);
    }
    if (book[{2, 2}].schoolPointCount == 0) state.SkipWithError("the block found no points");
    if (!messages.shown.isEmpty()) state.SkipWithError("a message box was shown");
    platform::setClockForTesting({});
}
BENCHMARK(BM_ReportBlock)->Unit(benchmark::kMillisecond);

} // namespace
