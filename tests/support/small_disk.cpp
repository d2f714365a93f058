/*
 * Mounts a size-limited tmpfs inside a temporary folder and controls how full it is. The
 * constructor either mounts it or leaves a skip reason, so mounted() has to be asked before the
 * other calls. put() and leaveFree() use up space, and freeBytes() measures what remains.
 */
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray folder = QFile::encodeName(m_dir.path() + QStringLiteral("/disk"));
    if (!QDir().mkpath(QString::fromLocal8Bit(folder))) {
        m_skipReason = QStringLiteral("cannot make the mount folder");
        return;
    }
    // The default size gives "size=262144,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, options.constData()) != 0) {
        m_skipReason = QStringLiteral("a small tmpfs cannot be mounted here (%1): the full-disk cases need "
                                      "root, as in CI")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the mount away even while files on it are open. It happens before m_dir,
    // destroyed after this body, removes the folder.
    if (m_mounted) ::umount2(QFile::encodeName(root()).constData(), MNT_DETACH);
}

void SmallDisk::put(const QString &relativePath, const QByteArray &bytes) const
{
    const QString path = root() + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QFile buffers writes, so a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot put %s on the small disk", qPrintable(path));
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(root()).constData(), &info) != 0) return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

void SmallDisk::leaveFree(qint64 bytes)
{
    // Each call gets a new name (.filler1, .filler2), as O_EXCL refuses an existing file.
    const QByteArray path = QFile::encodeName(root() + QStringLiteral(".filler%1").arg(++m_fillers));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) qFatal("cannot make a filler file");
    static const QByteArray page(4096, 'x');
    // With 12288 bytes free and 5000 asked for, the first chunk is 4096 and the second 8192 - 5000
    // = 3192. That one still takes a whole page, so 4096 stay free. A failed measurement gives -1
    // and ends the loop.
    while (freeBytes() > bytes) {
        const qint64 chunk = std::min<qint64>(page.size(), freeBytes() - bytes);
        if (::write(fd, page.constData(), size_t(chunk)) <= 0) break;
    }
    ::close(fd);
}

bool SmallDisk::makeReadOnly() const
{
    return ::mount(nullptr, QFile::encodeName(root()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

QString noSpaceText()
{
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}
