// kotowaza-data: the teachers' command-line tool for the question file, the results, reports,
// worksheets, new installations and the roster.
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

namespace {

const char *usage = QT_TRANSLATE_NOOP(
    "kotowaza-data", "usage: kotowaza-data questions encode PLAIN.csv OUT\n"
                     "       kotowaza-data questions decode FILE\n"
                     "       kotowaza-data results export FILE\n"
                     "       kotowaza-data results check FILE\n"
                     "       kotowaza-data report INSTALL --student N [--levels 1-3,5] --pdf OUT.pdf\n"
                     "       kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 --pdf OUT.pdf\n"
                     "       kotowaza-data install DIR [--site-code N --site-name S] [--data-root PATH]\n"
                     "                             [--list-conditional]\n"
                     "       kotowaza-data roster import LIST.csv DATA_ROOT | export DATA_ROOT\n"
                     "       kotowaza-data key new DATA_ROOT --to FOLDER\n"
                     "Every command takes --help.\n");

} // namespace

// Chooses the application type, loads the translation, then hands the arguments after the command
// word to one command, whose return value becomes the exit code.
int main(int argc, char **argv)
{
    // Reports and worksheets paint their pages, which takes fonts but no screen.
    const bool painting =
        argc > 1 && (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "worksheet") == 0);
    // Must come before the QGuiApplication is constructed, because the platform plugin is chosen
    // there. A platform the user has set is left alone.
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The type has to be settled from argv, since Qt's parser runs only after the application
    // exists. The object lives until main returns, so each command runs with it in place.
    const std::unique_ptr<QCoreApplication> app = painting ? std::make_unique<QGuiApplication>(argc, argv)
                                                           : std::make_unique<QCoreApplication>(argc, argv);
    loadToolTranslation();
    // The command word, and after it the command's own arguments, options included.
    QCommandLineParser parser;
    // Without this mode the parser would take a command's options for its own and fail on them.
    // "install DIR --site-code 01234" now yields four positional arguments, the option among them.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOption(help);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    // Set only when --help stands before the command word; "install --help" is passed on and
    // answered by installCommand.
    if (parsed && parser.isSet(help)) return printHelp(usage);
    QStringList arguments = parser.positionalArguments();
    // A failed parse and a missing command both leave the word empty, which matches nothing below
    // and ends in the usage text. takeFirst also removes the word, so commands see just their own
    // arguments.
    const QString command = parsed && !arguments.isEmpty() ? arguments.takeFirst() : QString();
    if (command == QStringLiteral("questions")) return questionsCommand(arguments);
    if (command == QStringLiteral("results")) return resultsCommand(arguments);
    if (command == QStringLiteral("report")) return reportCommand(arguments);
    if (command == QStringLiteral("worksheet")) return worksheetCommand(arguments);
    if (command == QStringLiteral("install")) return installCommand(arguments);
    if (command == QStringLiteral("roster")) return rosterCommand(arguments);
    if (command == QStringLiteral("key")) return keyCommand(arguments);
    return printUsage(usage);
}
