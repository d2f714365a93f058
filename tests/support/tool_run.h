#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode;
    QByteArray out;
    QString err;
};

// A command-line tool as a teacher runs it: standard output into a file when one is given, in
// the language the locale names (LANG) when one is given. A run that has not ended after 30
// seconds is killed and fails the test.
ToolRun runTool(const QString &program, const QStringList &arguments,
                const QString &standardOutput = QString(), const QString &lang = QString());
