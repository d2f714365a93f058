#pragma once

#include "tests/support/installation.h"

#include <QDateTime>
#include <functional>
#include <memory>

// What every case of a screen test starts from and leaves behind. A case starts as the
// program does after its start: the shared state, the profile, the roster, results and
// summary tables and the drill cleared, no end of the program asked for, retries that wait
// no time and a machine without a printer, so no case prints on the machine's paper. When a
// clock is given, it stands at its time. The end of a case puts the clock, the waits, the
// chance, the printer and the faults of record reads back to the system's and clears what
// the case filled in.
void beginFormCase(const std::function<QDateTime()> &clock = {});
void beginFormCase(const QDateTime &now);
void endFormCase();

// A temporary installation whose roster (data/新名簿.txt) holds the lines of rosterText
// (UTF-8, written as the program's code page).
std::unique_ptr<TempInstallation> installationWithRoster(const char *rosterText);
