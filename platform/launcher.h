#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts another program with an argument list; no shell sees the arguments. Returns
// false with a message when the program is missing or cannot be started.
bool startProgram(const QString &program, const QStringList &arguments, QString *error);

} // namespace platform
