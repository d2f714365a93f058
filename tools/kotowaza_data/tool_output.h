#pragma once

// What the tool says on standard output: help, status lines and reports of a check. A
// command's result is only as good as the user sees it, so every such write is checked.

#include <QString>

// Writes text to standard output and flushes it. False, after one line on standard error
// with the system's reason, when not all of it got there (a full disk, /dev/full); the
// command then ends with ExitUsageOrEnvironment.
bool printOut(const QString &text);
