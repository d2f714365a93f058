/*
 * Shared groundwork of the commands: it parses their arguments, loads the installation and turns
 * each outcome into an exit code. Functions that can fail put the reason into error and leave
 * printing it to the caller. parseCommandLine adds the rules for a single installation to what
 * parseOptions accepts. Options are looked up under the name as typed, dashes included, while Qt's
 * parser works with bare names, so two helpers convert between the forms.
 */
#include "tools/kotowaza_data/command_line.h"

#include "core/config.h"
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "tools/kotowaza_data/tool_output.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// The macro only marks the text for translation; exitCodeRule passes it through toolText when it
// is needed.
const char *exitCodes = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "Exit codes: 0 done; 1 input refused: a file the command reads holds what it cannot take\n"
    "(named with its line or record; nothing is written); 2 usage or environment: the command\n"
    "line is wrong, or a file or folder is missing, cannot be read or written, or is not what\n"
    "the command needs.\n");

QString optionName(const QString &typed)
{
    return typed.startsWith(QStringLiteral("--")) ? typed.mid(2) : typed;
}

// A one-letter name gets a single dash, a longer one two.
QString typedName(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QString exitCodeRule()
{
    return toolText(exitCodes);
}

// Help that cannot be written to standard output counts as a failure of the environment.
int printHelp(const char *help)
{
    return printOut(toolText(help) + exitCodeRule()) ? ExitDone : ExitUsageOrEnvironment;
}

int printUsage(const char *usage)
{
    std::fputs(toolText(usage).toUtf8().constData(), stderr);
    std::fflush(stderr);
    return ExitUsageOrEnvironment;
}

// The exception's type decides first. For other faults the path does: a regular file was there and
// its content was refused, anything else, such as a missing file, is the environment's fault.
int readFailureExit(const platform::FileError &fault)
{
    if (dynamic_cast<const platform::UnreadableFileError *>(&fault)) return ExitUsageOrEnvironment;
    return QFileInfo(fault.path()).isFile() ? ExitInputRefused : ExitUsageOrEnvironment;
}

std::optional<CommandLine> parseOptions(const QStringList &arguments, const CommandOptions &options,
                                        QString &error)
{
    QCommandLineParser parser;
    // Makes "-pdf" mean the same as "--pdf" instead of the three options p, d and f.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOption(help);
    for (const QString &option : options.withValue)
        parser.addOption(QCommandLineOption(optionName(option), QString(), QStringLiteral("value")));
    for (const QString &option : options.switches) parser.addOption(QCommandLineOption(optionName(option)));
    // The parser takes the program's name from the first argument.
    const bool parsed = parser.parse(QStringList{QStringLiteral("kotowaza-data")} + arguments);
    CommandLine line;
    // Tested before any parse error is reported, so --help works next to an unknown option too.
    line.help = parser.isSet(help);
    if (line.help) return line;
    if (!parser.unknownOptionNames().isEmpty()) {
        error = toolText("unknown option %1").arg(typedName(parser.unknownOptionNames().first()));
        return std::nullopt;
    }
    if (!parsed) {
        // Mostly the last option takes a value and has none; other complaints are the parser's.
        const QString last = arguments.value(arguments.size() - 1);
        error =
            options.withValue.contains(last) ? toolText("%1 needs a value").arg(last) : parser.errorText();
        return std::nullopt;
    }
    // A name appears here once for each time it was given, which is how repeats are found.
    const QStringList given = parser.optionNames();
    for (const QString &name : given) {
        const QString typed = typedName(name);
        if (given.count(name) > 1 && !options.repeatable.contains(typed)) {
            error = toolText("%1 is given twice").arg(typed);
            return std::nullopt;
        }
        if (options.switches.contains(typed)) {
            if (!line.switches.contains(typed)) line.switches << typed;
        } else if (!line.values.contains(typed)) {
            // values() returns all values of the option at once, so a repeatable option is stored
            // at its first turn and skipped at the next.
            line.values[typed] = parser.values(name);
        }
    }
    line.positional = parser.positionalArguments();
    line.install = line.positional.value(0);
    return line;
}

std::optional<CommandLine> parseCommandLine(const QStringList &arguments, const CommandOptions &options,
                                            QString &error)
{
    std::optional<CommandLine> line = parseOptions(arguments, options, error);
    // A request for help passes without an installation, so callers must test help before they use
    // install.
    if (!line || line->help) return line;
    if (line->positional.size() > 1) {
        error = toolText("one installation only: %1").arg(line->positional[1]);
        return std::nullopt;
    }
    if (line->install.isEmpty()) {
        error = toolText("no installation given");
        return std::nullopt;
    }
    for (const QString &option : options.required) {
        if (!line->values.contains(option)) {
            error = toolText("no %1 given").arg(option);
            return std::nullopt;
        }
    }
    return line;
}

std::optional<std::vector<bool>> parseNumberRanges(const QString &text, int highest, const QString &what,
                                                   QString &error)
{
    // With highest at 0 or below the list is empty and each item fails the range test below.
    std::vector<bool> selected(size_t(std::max(highest, 0)), false);
    for (const QString &item : text.split(u',')) {
        const QStringList ends = item.split(u'-');
        // A single number has no second end to convert, so lastOk starts as true for it. "-3"
        // splits into an empty text and "3" and is refused, as is an empty item.
        bool firstOk = false, lastOk = ends.size() == 1;
        const int first = ends[0].trimmed().toInt(&firstOk);
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&lastOk) : first;
        // The range is checked before anything is marked, so the index below stays within the
        // list: "1-3,5" with highest 6 marks entries 0, 1, 2 and 4.
        if (ends.size() > 2 || !firstOk || !lastOk || first < 1 || last < first || last > highest) {
            error = toolText("%1 must be 1..%2, as in 1-3,5: %3").arg(what).arg(highest).arg(item);
            return std::nullopt;
        }
        for (int number = first; number <= last; ++number) selected[size_t(number - 1)] = true;
    }
    return selected;
}

// more runs inside the same try block and after the settings are loaded, so it can rely on them,
// and its file errors get the same exit codes.
int loadInstallation(const QString &install, const std::function<void()> &more, QString &error)
{
    if (!QFileInfo::exists(QDir(install).filePath(QString::fromUtf8(PathFileName)))) {
        error = toolText("%1 holds no %2").arg(install, QString::fromUtf8(PathFileName));
        return ExitUsageOrEnvironment;
    }
    try {
        loadConfiguration(QDir(install).filePath(QStringLiteral("kotowaza")));
        more();
    } catch (const platform::FileError &fault) {
        error = fault.message();
        return readFailureExit(fault);
    }
    return ExitDone;
}

// Must come after the PDF has been written in full: for "-" it closes standard output, and nothing
// can be printed there afterwards.
int reportWritten(const QString &pdf, const QString &what)
{
    if (pdf != QStringLiteral("-"))
        return printOut(QStringLiteral("%1: %2\n").arg(pdf, what)) ? ExitDone : ExitUsageOrEnvironment;
    QString error;
    // Closing brings out write errors that buffering may have held back, so success is reported
    // only after it.
    if (!platform::closeStandardOutput(error)) {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(
                         toolText("kotowaza-data: cannot write the PDF to standard output: %1").arg(error)));
        return ExitUsageOrEnvironment;
    }
    std::fprintf(stderr, "standard output: %s\n", qUtf8Printable(what));
    return ExitDone;
}
