// kotowaza-data worksheet: a proverb worksheet as the printer prints it, in a PDF.
#include "core/shared_state.h"
#include "platform/random.h"
#include "print/worksheet.h"
#include "print/worksheet_printing.h"
#include "school/question_file.h"
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation. Translating here would run during static
// initialisation, before the application object and its translator exist.
const char *usage = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 [--no-shuffle] [--answer-page] "
    "[--seed N] --pdf OUT.pdf\n");

const char *help = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 [--no-shuffle] [--answer-page] "
    "[--seed N] --pdf OUT.pdf\n"
    "Writes a worksheet of the installation INSTALL (the folder that holds パスデータ.txt) into a PDF,\n"
    "as the printer prints it: A4 portrait, 15 proverbs of the groups, in a ruled table.\n"
    "--groups takes groups 1..8 and ranges of them (1-3,5). --mode is what the sheet leaves blank:\n"
    "  1 すべて印刷  2 問題一カ所  3 問題二カ所  4 ことわざ部分を一つ消す  5 ことわざ部分を二つ消す\n"
    "The proverbs are shuffled unless --no-shuffle is given. The shuffle and the blanks follow\n"
    "--seed; without it a seed is chosen and printed, so that the same sheet can be made again.\n"
    "--answer-page prints the answers on a key page of their own after the student's page, which\n"
    "then holds the question columns only (modes 2..5).\n"
    "--pdf - writes the PDF to standard output. An existing OUT.pdf is replaced only by a\n"
    "complete document; a link, device or folder there is refused.\n");

int fail(const QString &message, int exitCode = ExitUsageOrEnvironment)
{
    std::fprintf(stderr, "kotowaza-data worksheet: %s\n", qUtf8Printable(message));
    return exitCode;
}

// Options that take a value, then plain switches, then those that must be given. --seed is not in
// the third list because an empty one is replaced below.
const CommandOptions options{
    {QStringLiteral("--groups"), QStringLiteral("--mode"), QStringLiteral("--seed"), QStringLiteral("--pdf")},
    {QStringLiteral("--no-shuffle"), QStringLiteral("--answer-page")},
    {QStringLiteral("--groups"), QStringLiteral("--mode"), QStringLiteral("--pdf")},
    {}};

} // namespace

// Checks every option before the installation is loaded, so a mistyped command fails early. Each
// failure leaves through fail(), and the PDF is written only after the whole sheet has been built.
int worksheetCommand(const QStringList &arguments)
{
    QString error;
    const std::optional<CommandLine> parsed = parseCommandLine(arguments, options, error);
    // Help and a failed parse must both be dealt with first, because everything below dereferences
    // parsed.
    if (parsed && parsed->help) return printHelp(help);
    if (!parsed) {
        printUsage(usage);
        return fail(error);
    }
    const QString modeText = parsed->value(QStringLiteral("--mode"));
    const QString seedText = parsed->value(QStringLiteral("--seed"));
    const QString pdf = parsed->value(QStringLiteral("--pdf"));
    const std::optional<std::vector<bool>> groupList = parseNumberRanges(
        parsed->value(QStringLiteral("--groups")), WorksheetGroupCount, QStringLiteral("groups"), error);
    if (!groupList) return fail(error);
    // GroupSelection has a fixed size and std::copy checks no bounds, so the list must not be
    // longer than it.
    GroupSelection groups{};
    std::copy(groupList->begin(), groupList->end(), groups.begin());
    // toInt gives 0 for text that is no number, and modeOk tells why. "0" itself converts but
    // fails the range test.
    bool modeOk = false;
    const int mode = modeText.toInt(&modeOk);
    if (!modeOk || mode < 1 || mode > WorksheetModeCount)
        return fail(toolText("--mode must be 1..%1: %2").arg(WorksheetModeCount).arg(modeText));
    // Starts true because the clock branch never sets it. The remainder keeps a chosen seed within
    // 0..999999999, which fits an unsigned: 1700000123456 ms gives seed 123456. toUInt refuses a
    // negative number or one too large for an unsigned.
    bool seedOk = true;
    const unsigned seed = seedText.isEmpty() ? unsigned(QDateTime::currentMSecsSinceEpoch() % 1000000000)
                                             : seedText.toUInt(&seedOk);
    if (!seedOk) return fail(toolText("--seed must be a whole number from 0: %1").arg(seedText));
    // The path is put together when the lambda runs, so ProgramFolder is read at that moment and
    // not here.
    const auto readQuestions = [] {
        readQuestionFile(sharedState().ProgramFolder + QString::fromUtf8(QuestionFileName));
    };
    // Any result other than ExitDone is passed on as the command's own exit code.
    if (const int loaded = loadInstallation(parsed->install, readQuestions, error); loaded != ExitDone)
        return fail(error, loaded);

    // Seeding comes directly before building. A random number drawn in between would give a
    // different sheet for the same seed.
    platform::seedRandom(seed);
    const WorksheetHandOff sheet =
        buildWorksheet(questionTable(), groups, mode, !parsed->has(QStringLiteral("--no-shuffle")),
                       parsed->has(QStringLiteral("--answer-page")));
    if (!writeWorksheetPdf(pdf, sheet, error)) return fail(error);
    // Counts rows with text in at least one of columns 2 to 4, so blank rows are left out of the
    // report: a row with only column 3 filled counts.
    int proverbs = 0;
    for (int row = 1; row <= sheet.WorksheetRows; ++row)
        if (!sheet.cell(2, row).isEmpty() || !sheet.cell(3, row).isEmpty() || !sheet.cell(4, row).isEmpty())
            ++proverbs;
    const qsizetype pages = worksheetPages(sheet).size();
    // The seed is reported whether it was given or chosen here, since repeating a sheet needs it.
    // The plural s is dropped for exactly one proverb.
    return reportWritten(pdf, QStringLiteral("a worksheet of %1 proverb%2 in mode %3, seed %4%5")
                                  .arg(proverbs)
                                  .arg(proverbs == 1 ? QString() : QStringLiteral("s"))
                                  .arg(mode)
                                  .arg(seed)
                                  .arg(pages > 1 ? QStringLiteral(", answers on page 2") : QString()));
}
