// kotowaza-data: the teachers' command-line tool for the question file, the results, reports,
// worksheets, new installations and the roster.
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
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
                     "Every command takes --help.\n");

} // namespace

int main(int argc, char **argv)
{
    // Reports and worksheets paint their pages, which takes fonts but no screen.
    const bool painting =
        argc > 1 && (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "worksheet") == 0);
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = painting ? std::make_unique<QGuiApplication>(argc, argv)
                                                           : std::make_unique<QCoreApplication>(argc, argv);
    loadToolTranslation();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QStringLiteral("questions")) return questionsCommand(arguments);
    if (command == QStringLiteral("results")) return resultsCommand(arguments);
    if (command == QStringLiteral("report")) return reportCommand(arguments);
    if (command == QStringLiteral("worksheet")) return worksheetCommand(arguments);
    if (command == QStringLiteral("install")) return installCommand(arguments);
    if (command == QStringLiteral("roster")) return rosterCommand(arguments);
    std::fputs(toolText(usage).toUtf8().constData(), command == QStringLiteral("--help") ? stdout : stderr);
    return command == QStringLiteral("--help") ? 0 : 2;
}
