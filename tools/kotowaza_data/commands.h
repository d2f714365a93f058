#pragma once

#include <QStringList>

// Each takes the arguments after its command word and returns the exit code.
int questionsCommand(const QStringList &arguments);
int resultsCommand(const QStringList &arguments);
