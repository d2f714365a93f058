#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace platform {

InstanceLock::InstanceLock(const QString &programPath)
{
    const QByteArray key = QFileInfo(programPath).absoluteFilePath().toUtf8();
    const QString name =
        QStringLiteral("kotowaza-%1.lock")
            .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()));
    m_lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name));
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
}

bool previousInstanceRunning()
{
    static const InstanceLock lock(QCoreApplication::applicationFilePath());
    return lock.previousInstanceRunning();
}

} // namespace platform
