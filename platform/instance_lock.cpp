#include "platform/instance_lock.h"

#include "platform/atomic_write.h"
#include "platform/file_error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t PrivateMode = 0700;

// The lstat of a path; false with errno set when there is nothing to look at.
bool statWithoutFollowing(const QString &path, struct stat &info)
{
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Whether a folder keeps everyone but this account out: no link, a folder, this account's,
// and nobody else may write into it.
bool folderOfThisAccountAlone(const QString &folder)
{
    struct stat info {};
    return !folder.isEmpty() && statWithoutFollowing(folder, info) && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Why the private folder in the temporary folder cannot hold the locks, or nothing.
QString privateFolderProblem(const QString &folder)
{
    struct stat info {};
    if (!statWithoutFollowing(folder, info))
        return QStringLiteral("フォルダーを調べられません: %1").arg(systemErrorText(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("シンボリックリンクです。ロックファイルのフォルダーには使いません。");
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("フォルダーではありません。");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("ほかのアカウントのフォルダーです。ロックファイルのフォルダーには使いません。");
    if ((info.st_mode & 07777) != PrivateMode)
        return QStringLiteral("モードが %1 です。ロックファイルのフォルダーは、このアカウントだけが使える "
                              "0700 でなければなりません。")
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return QString();
}

// Why the lock file cannot be used, or nothing when it is missing or a file of this account.
QString lockFileProblem(const QString &path)
{
    struct stat info {};
    if (!statWithoutFollowing(path, info)) return QString();
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("シンボリックリンクです。ロックファイルとしては使いません。");
    if (S_ISDIR(info.st_mode)) return QStringLiteral("フォルダーです。ロックファイルとしては使いません。");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral(
            "通常のファイルではありません（デバイスや FIFO）。ロックファイルとしては使いません。");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("ほかのアカウントのファイルです。ロックファイルとしては使いません。");
    return QString();
}

} // namespace

QString instanceLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folderOfThisAccountAlone(runtime)) return runtime;

    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("kotowaza-%1").arg(::geteuid()));
    // Made with its mode at once: the umask may only take rights away, never give them.
    if (::mkdir(QFile::encodeName(folder).constData(), PrivateMode) != 0 && errno != EEXIST)
        throw FileError(
            folder, QStringLiteral("ロックファイルのフォルダーを作れません: %1").arg(systemErrorText(errno)));
    if (const QString problem = privateFolderProblem(folder); !problem.isEmpty())
        throw FileError(folder, problem);
    return folder;
}

QString instanceLockPath(const QString &programPath, const QString &lockFolder)
{
    const QByteArray key = QFileInfo(programPath).absoluteFilePath().toUtf8();
    const QString name =
        QStringLiteral("kotowaza-%1.lock")
            .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()));
    return QDir(lockFolder).filePath(name);
}

InstanceLock::InstanceLock(const QString &programPath, const QString &lockFolder)
{
    const QString path = instanceLockPath(programPath, lockFolder);
    // Looked at before the lock reads it: a FIFO would never answer, a link would lead the
    // lock elsewhere.
    if (const QString problem = lockFileProblem(path); !problem.isEmpty()) throw FileError(path, problem);
    m_lock = std::make_unique<QLockFile>(path);
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
    switch (m_lock->error()) {
    case QLockFile::NoError:
    case QLockFile::LockFailedError: // held by a running instance
        return;
    case QLockFile::PermissionError:
        throw FileError(path, QStringLiteral("ロックファイルを作れません（書き込みの権限がありません）。"));
    case QLockFile::UnknownError:
        throw FileError(path, QStringLiteral("ロックファイルを作れません。"));
    }
}

bool previousInstanceRunning()
{
    static const InstanceLock lock(QCoreApplication::applicationFilePath());
    return lock.previousInstanceRunning();
}

} // namespace platform
