#include "tools/kotowaza_data/command_line.h"

#include "core/config.h"
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

std::optional<CommandLine> parseCommandLine(const QStringList &arguments, const CommandOptions &options,
                                            QString &error)
{
    CommandLine parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool given = parsed.switches.contains(argument) || parsed.values.contains(argument);
        if (given && !options.repeatable.contains(argument)) {
            error = toolText("%1 is given twice").arg(argument);
            return std::nullopt;
        }
        if (options.switches.contains(argument)) {
            parsed.switches << argument;
        } else if (options.withValue.contains(argument)) {
            if (i + 1 >= arguments.size()) {
                error = toolText("%1 needs a value").arg(argument);
                return std::nullopt;
            }
            parsed.values[argument] << arguments[++i];
        } else if (argument.startsWith(QStringLiteral("--"))) {
            error = toolText("unknown option %1").arg(argument);
            return std::nullopt;
        } else if (parsed.install.isEmpty()) {
            parsed.install = argument;
        } else {
            error = toolText("one installation only: %1").arg(argument);
            return std::nullopt;
        }
    }
    if (parsed.install.isEmpty()) {
        error = toolText("no installation given");
        return std::nullopt;
    }
    for (const QString &option : options.required) {
        if (!parsed.values.contains(option)) {
            error = toolText("no %1 given").arg(option);
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<std::vector<bool>> parseNumberRanges(const QString &text, int highest, const QString &what,
                                                   QString &error)
{
    std::vector<bool> selected(size_t(std::max(highest, 0)), false);
    for (const QString &item : text.split(u',')) {
        const QStringList ends = item.split(u'-');
        bool firstOk = false, lastOk = ends.size() == 1;
        const int first = ends[0].trimmed().toInt(&firstOk);
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&lastOk) : first;
        if (ends.size() > 2 || !firstOk || !lastOk || first < 1 || last < first || last > highest) {
            error = toolText("%1 must be 1..%2, as in 1-3,5: %3").arg(what).arg(highest).arg(item);
            return std::nullopt;
        }
        for (int number = first; number <= last; ++number) selected[size_t(number - 1)] = true;
    }
    return selected;
}

bool loadInstallation(const QString &install, const std::function<void()> &more, QString &error)
{
    if (!QFileInfo::exists(QDir(install).filePath(QString::fromUtf8(PathFileName)))) {
        error = toolText("%1 holds no %2").arg(install, QString::fromUtf8(PathFileName));
        return false;
    }
    try {
        loadConfiguration(QDir(install).filePath(QStringLiteral("kotowaza")));
        more();
    } catch (const platform::FileError &fault) {
        error = fault.message();
        return false;
    }
    return true;
}

int reportWritten(const QString &pdf, const QString &what)
{
    if (pdf != QStringLiteral("-")) {
        std::printf("%s: %s\n", qUtf8Printable(pdf), qUtf8Printable(what));
        std::fflush(stdout);
        return 0;
    }
    QString error;
    if (!platform::closeStandardOutput(error)) {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(
                         toolText("kotowaza-data: cannot write the PDF to standard output: %1").arg(error)));
        return 2;
    }
    std::fprintf(stderr, "standard output: %s\n", qUtf8Printable(what));
    return 0;
}
