#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The arguments of a command that works on one installation: the installation folder and
// options, each either a switch or "--name value"; only a repeatable option may be given twice.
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
    QStringList required;   // options with a value that must be given
    QStringList repeatable; // options that may be given more than once, each value kept
};

// Nothing, with the reason in error, for an unknown option, a value missing, an option
// given twice that takes one value, a second installation, or the installation or a
// required option left out.
std::optional<CommandLine> parseCommandLine(const QStringList &arguments, const CommandOptions &options,
                                            QString &error);

// "1-3,5": numbers 1..highest, singly or as ranges; entry i of the result is number i + 1.
// Nothing, with the reason in error (naming what the numbers are), for anything else.
std::optional<std::vector<bool>> parseNumberRanges(const QString &text, int highest, const QString &what,
                                                   QString &error);

// Loads the settings of the installation INSTALL (the folder that holds パスデータ.txt) as the
// program does at startup, then reads what the command needs with more. False, with the
// reason in error, when it is no installation or a file cannot be read.
bool loadInstallation(const QString &install, const std::function<void()> &more, QString &error);

// Says what was written into the PDF (on standard error when the PDF itself went to standard
// output, "-", after checking that all of it got there) and gives the exit code.
int reportWritten(const QString &pdf, const QString &what);
