#pragma once

#include "platform/file_error.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Every command ends with one of these, as the help of every command says.
enum ToolExit {
    ExitDone = 0,
    // A file the command reads holds what it cannot take: it names the file and the line or
    // record, and nothing is written.
    ExitInputRefused = 1,
    // The command line is wrong, or a file or folder is missing, cannot be read or written,
    // or is not what the command needs.
    ExitUsageOrEnvironment = 2,
};

// The rule of the exit codes, in the teacher's language.
QString exitCodeRule();
// Prints a command's help, followed by the rule of the exit codes, on standard output.
int printHelp(const char *help);
// Prints a command's usage on standard error: the command line is wrong.
int printUsage(const char *usage);
// The exit code of a read that failed: ExitInputRefused when the file was read and what it
// holds was refused, ExitUsageOrEnvironment when it could not be read as a file at all
// (missing, denied, a FIFO, a device, a folder, too large).
int readFailureExit(const platform::FileError &fault);

// A command line as QCommandLineParser reads it: "--name value" options, switches, --help,
// and the arguments that are no option, in order; only a repeatable option may be given twice.
struct CommandLine {
    QString install; // the first argument that is no option
    QStringList positional;
    QMap<QString, QStringList> values;
    QStringList switches;
    bool help = false;

    QString value(const QString &option, const QString &fallback = QString()) const
    {
        const QStringList given = values.value(option);
        return given.isEmpty() ? fallback : given.last();
    }
    bool has(const QString &option) const { return switches.contains(option); }
};

// Options are named as they are typed, "--pdf".
struct CommandOptions {
    QStringList withValue;
    QStringList switches;
    QStringList required;   // options with a value that must be given
    QStringList repeatable; // options that may be given more than once, each value kept
};

// Nothing, with the reason in error, for an unknown option, a value missing or an option
// given twice that is not repeatable. With --help, the command line asks for help and
// nothing else is checked.
std::optional<CommandLine> parseOptions(const QStringList &arguments, const CommandOptions &options,
                                        QString &error);

// The command line of a command that works on one installation: as parseOptions, and
// nothing, with the reason in error, for a second installation or the installation or a
// required option left out.
std::optional<CommandLine> parseCommandLine(const QStringList &arguments, const CommandOptions &options,
                                            QString &error);

// "1-3,5": numbers 1..highest, singly or as ranges; entry i of the result is number i + 1.
// Nothing, with the reason in error (naming what the numbers are), for anything else.
std::optional<std::vector<bool>> parseNumberRanges(const QString &text, int highest, const QString &what,
                                                   QString &error);

// Loads the settings of the installation INSTALL (the folder that holds パスデータ.txt) as the
// program does at startup, then reads what the command needs with more. The exit code:
// ExitDone, or with the reason in error ExitUsageOrEnvironment when it is no installation or
// a file is missing or cannot be opened, ExitInputRefused when a file holds what the
// program refuses.
int loadInstallation(const QString &install, const std::function<void()> &more, QString &error);

// Says what was written into the PDF (on standard error when the PDF itself went to standard
// output, "-", after checking that all of it got there) and gives the exit code.
int reportWritten(const QString &pdf, const QString &what);
