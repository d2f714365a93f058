// kotowaza-data report: the student reports of a class as the printer prints them, in one
// PDF.
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "records/summaries.h"
#include "reports/report_printing.h"
#include "school/installation_results.h"
#include "school/roster.h"
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>
#include <set>

namespace {

const char *usage = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data report INSTALL --student N [--student M ...] [--levels 1-3,5] --pdf OUT.pdf\n");

const char *help = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data report INSTALL --student N [--student M ...] [--levels 1-3,5] --pdf OUT.pdf\n"
    "Writes the student reports of the installation INSTALL (the folder that holds パスデータ.txt)\n"
    "into one PDF, laid out as the printer prints them: A4 portrait, three levels to a page, each\n"
    "student from a new page. --student takes a student number of the roster, or 'all' for every\n"
    "listed student in roster order. --levels takes levels and ranges of levels (default 1-3).\n"
    "The school's figures cover the whole school; points are ranked by their total.\n"
    "--pdf - writes the PDF to standard output. An existing OUT.pdf is replaced only by a\n"
    "complete document; a link, device or folder there is refused.\n");

// The program's message boxes go to stderr; a fault that would end the program is kept
// until the command looks at it.
class ToolMessages : public platform::MessageService {
public:
    // The service is registered by address, so the object must stay in place and outlive the calls
    // that may raise a message; reportCommand keeps it as a local until it returns.
    ToolMessages() { platform::installMessageService(this); }
    ~ToolMessages() override
    {
        // The pointer is withdrawn before the object is gone, and the ending flag that loadClass
        // tests is reset with it.
        platform::installMessageService(nullptr);
        platform::clearProgramEnding();
    }
    // Answers Ok at once, so nothing waits for a person at the terminal.
    platform::MessageAnswer show(const platform::MessageRequest &request) override
    {
        std::fprintf(stderr, "kotowaza-data: %s\n", qUtf8Printable(request.text));
        return platform::MessageAnswer::Ok;
    }
    // Does nothing and returns, so the caller runs on after a fatal fault. loadClass therefore has
    // to ask platform::programEnding() itself.
    void endProgram(int) override {}
};

int fail(const QString &message, int exitCode = ExitUsageOrEnvironment)
{
    std::fprintf(stderr, "kotowaza-data report: %s\n", qUtf8Printable(message));
    return exitCode;
}

// --levels is absent from the third list, and reportCommand gives it the default 1-3. Only
// --student is in the last list; its values are read as a list, while --levels and --pdf are read
// as one value.
const CommandOptions options{
    {QStringLiteral("--student"), QStringLiteral("--levels"), QStringLiteral("--pdf")},
    {},
    {QStringLiteral("--student"), QStringLiteral("--pdf")},
    {QStringLiteral("--student")}};

// Loads the installation as the program does at startup and at sign-in: folders, settings,
// criteria, the level table, the roster and the summaries of the results file. Gives the
// exit code.
int loadClass(const QString &install, QString &error)
{
    // A failure of loadInstallation passes through with its own exit code and the error text it
    // was given to fill.
    const int loaded = loadInstallation(
        install,
        [] {
            // The shared state is looked up inside the callback, so the school year's first month
            // and the listing flag are those in force when loadInstallation runs it.
            applyProfileStep2(programProfile());
            const SharedState &h = sharedState();
            readRosterTables(rosterPath(), platform::today(), h.SchoolYearStartMonth, h.ConditionalListing,
                             rosterTables());
        },
        error);
    if (loaded != ExitDone) return loaded;
    // Both tests are needed: endProgram returns here, so a fatal fault may show only in the ending
    // flag and not in the result of computeSummaries.
    if (!computeSummaries() || platform::programEnding()) {
        error = toolText("cannot read the results file");
        return ExitUsageOrEnvironment;
    }
    return ExitDone;
}

// Gives the numbers in the order of the reports, or nullopt with error set. The list can be empty
// without an error when 'all' meets a roster that lists nobody.
std::optional<QList<int>> parseStudents(const QStringList &given, QString &error)
{
    const RosterTables &roster = rosterTables();
    QList<int> students;
    // A student named twice, or also by 'all', gets one report, where first named.
    std::set<int> chosen;
    // The set only answers whether a number is new; the list keeps the order. With a roster order
    // of 3, 7, 9, "--student 7 --student all" gives 7, 3, 9.
    const auto choose = [&](int student) {
        if (chosen.insert(student).second) students << student;
    };
    for (const QString &item : given) {
        // RosterOrder is counted from 1, so the loop runs from 1 up to and including RosterCount.
        if (item == QStringLiteral("all")) {
            for (int i = 1; i <= roster.RosterCount; ++i) choose(roster.RosterOrder[size_t(i)]);
            continue;
        }
        // toInt clears the flag for text that is no number. The range is tested before
        // StudentNames is indexed, so the order of the conditions below matters.
        bool number = false;
        const int student = item.toInt(&number);
        // Every line of the roster holds its name, listed or not.
        if (!number || student < 0 || student > MaxBangou || roster.StudentNames[size_t(student)].isEmpty()) {
            error = toolText("no student %1 in the roster").arg(item);
            return std::nullopt;
        }
        choose(student);
    }
    return students;
}

} // namespace

int reportCommand(const QStringList &arguments)
{
    QString error;
    const std::optional<CommandLine> parsed = parseCommandLine(arguments, options, error);
    if (parsed && parsed->help) return printHelp(help);
    if (!parsed) {
        printUsage(usage);
        return fail(error);
    }
    // Must exist before loadClass, since loading can already raise messages, and it stays until
    // the PDF is written.
    ToolMessages messages;
    if (const int loaded = loadClass(parsed->install, error); loaded != ExitDone) return fail(error, loaded);
    // LevelCount is read after loadClass, which applies step 2 of the profile, so --levels is
    // checked only once the installation is loaded.
    const ProgramProfile &profile = programProfile();
    const std::optional<std::vector<bool>> levels =
        parseNumberRanges(parsed->value(QStringLiteral("--levels"), QStringLiteral("1-3")),
                          profile.LevelCount, QStringLiteral("levels"), error);
    if (!levels) return fail(error);
    const std::optional<QList<int>> students =
        parseStudents(parsed->values.value(QStringLiteral("--student")), error);
    if (!students) return fail(error);
    // A number either joins the list or fails in parseStudents, so it is 'all' with a RosterCount
    // of 0 that leads here.
    if (students->isEmpty())
        return fail(toolText("the roster lists no students: there is no report to write"));

    // The whole school, ranked by total points; nobody is signed in.
    const QString pdf = parsed->value(QStringLiteral("--pdf"));
    const ReportSources sources = programReportSources(0, QStringLiteral("全学年"), RankingBasis::Total);
    if (!writeReportsPdf(pdf, sources, *students, *levels, 1, error)) return fail(error);
    // The count also picks the plural: 1 gives "the reports of 1 student", 2 gives "the reports of
    // 2 students".
    const qlonglong count = students->size();
    return reportWritten(pdf, QStringLiteral("the reports of %1 student%2")
                                  .arg(count)
                                  .arg(count == 1 ? QString() : QStringLiteral("s")));
}
