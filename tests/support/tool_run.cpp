/*
 * Runs one program to its end and returns its exit code and output.
 */
#include "tests/support/tool_run.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

ToolRun runTool(const QString &program, const QStringList &arguments, const QString &standardOutput,
                const QString &lang)
{
    QProcess process;
    if (!standardOutput.isEmpty()) process.setStandardOutputFile(standardOutput);
    if (!lang.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These take precedence over LANG and would hide the language asked for.
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), lang);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    // EXPECT_TRUE records the failure without leaving the function, so the kill below still
    // happens.
    EXPECT_TRUE(process.waitForFinished(30000)) << "still running: " << arguments.join(u' ').toStdString();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    // With standard output sent to a file, the second member is empty.
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}
