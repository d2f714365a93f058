#include "tools/kotowaza_data/command_line.h"

std::optional<CommandLine> parseCommandLine(const QStringList &arguments, const CommandOptions &options,
                                            QString &error)
{
    CommandLine parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (options.switches.contains(argument)) {
            parsed.switches << argument;
        } else if (options.withValue.contains(argument)) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(argument);
                return std::nullopt;
            }
            parsed.values[argument] << arguments[++i];
        } else if (argument.startsWith(QStringLiteral("--"))) {
            error = QStringLiteral("unknown option %1").arg(argument);
            return std::nullopt;
        } else if (parsed.install.isEmpty()) {
            parsed.install = argument;
        } else {
            error = QStringLiteral("one installation only: %1").arg(argument);
            return std::nullopt;
        }
    }
    if (parsed.install.isEmpty()) {
        error = QStringLiteral("no installation given");
        return std::nullopt;
    }
    for (const QString &option : options.required) {
        if (!parsed.values.contains(option)) {
            error = QStringLiteral("no %1 given").arg(option);
            return std::nullopt;
        }
    }
    return parsed;
}
