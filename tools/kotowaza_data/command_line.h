#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The arguments of a command that works on one installation: the installation folder and
// options, each either a switch or "--name value"; an option given twice keeps both values.
struct CommandLine {
    QString install;
    QMap<QString, QStringList> values;
    QStringList switches;

    QString value(const QString &option, const QString &fallback = QString()) const
    {
        const QStringList given = values.value(option);
        return given.isEmpty() ? fallback : given.last();
    }
    bool has(const QString &option) const { return switches.contains(option); }
};

struct CommandOptions {
    QStringList withValue;
    QStringList switches;
    QStringList required; // options with a value that must be given
};

// Nothing, with the reason in error, for an unknown option, a value missing, a second
// installation, or the installation or a required option left out.
std::optional<CommandLine> parseCommandLine(const QStringList &arguments, const CommandOptions &options,
                                            QString &error);
