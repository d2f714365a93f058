// kotowaza-data: the teachers' command-line tool for the question file and the results file.
#include "tools/kotowaza_data/commands.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

const char *usage = "usage: kotowaza-data questions encode PLAIN.csv OUT\n"
                    "       kotowaza-data questions decode FILE\n"
                    "       kotowaza-data results export FILE\n"
                    "       kotowaza-data results check FILE\n"
                    "Every command takes --help.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QStringLiteral("questions")) return questionsCommand(arguments);
    if (command == QStringLiteral("results")) return resultsCommand(arguments);
    std::fputs(usage, command == QStringLiteral("--help") ? stdout : stderr);
    return command == QStringLiteral("--help") ? 0 : 2;
}
