// One worksheet page as "印刷へ" builds it: the sheet of mode 3 built from the demo's fifteen
// proverbs with the longest meanings, each meaning moved into a narrow answer column, and the
// page laid out at the printer's metrics, every cell fitted to its row.
#include "platform/printing.h"
#include "platform/random.h"
#include "print/print_canvas.h"
#include "print/table_layout.h"
#include "print/worksheet.h"
#include "school/question_file.h"

#include <QFile>
#include <QPrinter>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int MeaningField = 5; // of a line of the proverb set, from 0

// The fifteen proverbs of the demo set with the longest meanings, all in group 1.
QuestionTable longestProverbs()
{
    QFile file(QStringLiteral(KOTOWAZA_PROVERBS_CSV));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QStringList> lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lines << line.split(u',');
    std::stable_sort(lines.begin(), lines.end(), [](const QStringList &a, const QStringList &b) {
        return a.value(MeaningField).size() > b.value(MeaningField).size();
    });
    QuestionTable table;
    for (int row = 1; row <= std::min(int(lines.size()), WorksheetMaxRows); ++row) {
        QStringList fields = lines[row - 1];
        fields[0] = QStringLiteral("1");
        table.fillRow(row, fields);
    }
    table.QuestionRowCount = std::min(int(lines.size()), WorksheetMaxRows);
    return table;
}

void BM_WorksheetPage(benchmark::State &state)
{
    const QuestionTable questions = longestProverbs();
    if (questions.QuestionRowCount < WorksheetMaxRows) {
        state.SkipWithError("the demo proverb set cannot be read");
        return;
    }
    GroupSelection groups{};
    groups[0] = true;
    QPrinter printer(QPrinter::HighResolution);
    platform::setUpPdfPrinter(printer, QString(), {});
    // Every row keeps part A: the meaning and part B go to the answer columns.
    platform::setRandomForTesting([] { return 0.5; });
    size_t texts = 0;
    for (auto _ : state) {
        const WorksheetHandOff sheet = buildWorksheet(questions, groups, 3, false);
        PrintCanvas canvas;
        canvas.canvasSetup(CanvasKind::Printer, true, printer);
        tableLayout(canvas, sheet);
        texts = canvas.page().texts.size();
        benchmark::DoNotOptimize(texts);
    }
    platform::setRandomForTesting({});
    state.counters["texts"] = double(texts);
}
BENCHMARK(BM_WorksheetPage)->Unit(benchmark::kMillisecond);

} // namespace
