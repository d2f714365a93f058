/*
 * Opens a record file for reading and writing and holds an exclusive lock on it for as long as the
 * descriptor stays open. lock must have returned Locked before the other operations are used,
 * because they all work on m_fd, which release sets back to -1. Reads and writes name their byte
 * offset, so no file position is shared between calls. Failed locks, writes, truncations and syncs
 * leave their reason in m_error.
 */
#include "platform/record_file.h"

#include "platform/regular_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Far past any real file, so the locked byte never overlaps records.
constexpr off_t LockOffset = off_t(1) << 62;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SharedRecordFile::SharedRecordFile(QString path) : m_path(std::move(path)) {}

SharedRecordFile::~SharedRecordFile()
{
    release();
}

SharedRecordFile::Status SharedRecordFile::lock(bool create)
{
    release();
    const QByteArray name = QFile::encodeName(m_path);
    for (;;) {
        const OpenedFile file = openRegularFile(m_path, O_RDWR | (create ? O_CREAT : 0));
        if (file.fd < 0) {
            if (!file.notRegular.isEmpty()) {
                m_error = file.notRegular;
                return Status::NotAFile;
            }
            m_error = systemError(file.error);
            return file.error == ENOENT ? Status::Missing : Status::Failed;
        }
        m_fd = file.fd;
        struct flock region {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;
        region.l_start = LockOffset;
        region.l_len = 1;
        // F_OFD_SETLK does not wait, so a lock held elsewhere shows up at once as Busy. The lock
        // belongs to this open file, so closing another descriptor of the same file in this
        // process does not drop it.
        if (::fcntl(m_fd, F_OFD_SETLK, &region) != 0) {
            // errno is saved first because the close in release() may change it.
            const int error = errno;
            m_error = systemError(error);
            release();
            return error == EAGAIN || error == EACCES ? Status::Busy : Status::Failed;
        }
        // The file may have been replaced between our open and our lock.
        struct stat opened {
        }, current{};
        // The same device and inode mean that the path still names the locked file. Otherwise the
        // lock is on a file that has been replaced, and the loop opens the path again.
        if (::fstat(m_fd, &opened) == 0 && ::lstat(name.constData(), &current) == 0 &&
            opened.st_dev == current.st_dev && opened.st_ino == current.st_ino)
            return Status::Locked;
        release();
    }
}

void SharedRecordFile::release()
{
    if (m_fd >= 0) ::close(m_fd); // closing drops the lock
    m_fd = -1;
}

qint64 SharedRecordFile::size() const
{
    struct stat info {};
    return ::fstat(m_fd, &info) == 0 ? qint64(info.st_size) : -1;
}

bool SharedRecordFile::writeAt(qint64 offset, const QByteArray &bytes)
{
    // A write that gets part out is carried on, so that a failure gives the system's reason.
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t written =
            ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (written < 0 && errno == EINTR) continue;
        // A result of 0 counts as a failure too; carrying on without progress could loop for ever.
        if (written <= 0) {
            m_error = written < 0 ? systemError(errno) : QStringLiteral("short write");
            return false;
        }
        done += written;
    }
    return true;
}

QByteArray SharedRecordFile::readAt(qint64 offset, qint64 length) const
{
    QByteArray bytes(length, Qt::Uninitialized);
    const ssize_t got = ::pread(m_fd, bytes.data(), size_t(length), off_t(offset));
    // Near the end of the file the result is shorter than asked: 128 bytes wanted with 100 left
    // gives 100. A failed read gives an empty array.
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
}

bool SharedRecordFile::truncate(qint64 size)
{
    if (::ftruncate(m_fd, off_t(size)) == 0) return true;
    m_error = systemError(errno);
    return false;
}

bool SharedRecordFile::sync()
{
    if (::fdatasync(m_fd) == 0) return true;
    m_error = systemError(errno);
    return false;
}

InheritedAccess SharedRecordFile::inheritAccessOf(const SharedRecordFile &replaced)
{
    struct stat old {};
    // Without the old file's owner and mode nothing can be carried over, so the rights are
    // reported as lost.
    if (::fstat(replaced.m_fd, &old) != 0) return {.owner = false, .group = false, .rightsLost = true};
    return inheritAccess(m_fd, old);
}

} // namespace platform
