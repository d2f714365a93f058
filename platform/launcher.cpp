/*
 * Starts a program file as a separate process that goes on running when this one ends.
 */
#include "platform/launcher.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

// error is written only on failure and must not be null.
bool startProgram(const QString &program, const QStringList &arguments, QString *error)
{
    const QFileInfo info(program);
    if (!info.isFile()) {
        *error = QStringLiteral("プログラムがありません: %1").arg(program);
        return false;
    }
    // The program's own folder becomes its working directory.
    if (!QProcess::startDetached(program, arguments, info.absolutePath())) {
        *error = QStringLiteral("プログラムを起動できません: %1").arg(program);
        return false;
    }
    return true;
}

} // namespace platform
