#include "platform/atomic_write.h"

#include "platform/file_error.h"
#include "platform/inherited_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Letters for a temporary name that no other writer guesses.
QString randomSuffix()
{
    static std::mt19937 generator{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 8; ++i) suffix += QChar::fromLatin1(letters[generator() % (sizeof letters - 1)]);
    return suffix;
}

bool writeAll(int fd, const char *data, qint64 size, int &error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, n);
        offset += n;
    }
    return bytes;
}

void syncFolder(const QString &folder)
{
    // Some network file systems refuse to sync a folder; the rename stands all the same,
    // only a power cut could still undo it there.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary name of AtomicFileWrite for the file: prefix ("." + its name + ".") and 8
// letters or digits.
bool isTemporaryName(QByteArrayView name, QByteArrayView prefix)
{
    if (name.size() != prefix.size() + 8 || !name.startsWith(prefix)) return false;
    const auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return std::all_of(name.begin() + prefix.size(), name.end(), letterOrDigit);
}

// Removes the temporary files of earlier writes of the file at path that were killed. Only
// regular files go; a link is never followed, and a name that is no longer what was looked
// at is left alone by unlinkat, which removes the entry, never what a link points at.
void removeLeftoverTemporaries(const QString &path)
{
    DIR *folder = ::opendir(encoded(folderOf(path)).constData());
    if (!folder) return;
    const QByteArray prefix = '.' + encoded(QFileInfo(path).fileName()) + '.';
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(folder)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        if (now - info.st_mtime < LeftoverTemporaryAge.count()) continue;
        ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

} // namespace

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int readErrorOf(const QString &path)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    if (::geteuid() == 0) return info.st_mode & 0444 ? 0 : EACCES;
    const int fd =
        ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

QString refusedTargetReason(const QString &path)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0) return QString();
    if (S_ISREG(info.st_mode)) return QString();
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("シンボリックリンクです。リンクの先には書き込みません。");
    if (S_ISDIR(info.st_mode)) return QStringLiteral("フォルダーです。ファイルの名前を指定してください。");
    return QStringLiteral("通常のファイルではありません（デバイスや FIFO）。書き込みません。");
}

AtomicFileWrite::AtomicFileWrite(const QString &path) : m_path(path)
{
    if (const QString refused = refusedTargetReason(path); !refused.isEmpty()) throw FileError(path, refused);
    removeLeftoverTemporaries(path);
    const QString stem = folderOf(path) + QStringLiteral("/.") + QFileInfo(path).fileName() + u'.';
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_tempPath = stem + randomSuffix();
        // New files get the user's umask through the mode given here.
        m_fd =
            ::open(encoded(m_tempPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            m_tempPath.clear();
            fail(QStringLiteral("一時ファイルを作れません"), error);
        }
    }
    // A file that is replaced keeps who may read and write it, as far as this account may
    // give it; the write goes ahead where it may not.
    struct stat old {};
    if (::lstat(encoded(path).constData(), &old) == 0 && S_ISREG(old.st_mode) && readErrorOf(path) == 0)
        inheritAccess(m_fd, old);
}

AtomicFileWrite::~AtomicFileWrite()
{
    if (m_fd >= 0) ::close(m_fd);
    if (!m_committed && !m_tempPath.isEmpty()) ::unlink(encoded(m_tempPath).constData());
}

QString AtomicFileWrite::descriptorPath() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

void AtomicFileWrite::fail(const QString &what, int error) const
{
    throw FileError(m_path, QStringLiteral("%1: %2").arg(what, systemErrorText(error)));
}

void AtomicFileWrite::write(const QByteArray &bytes)
{
    int error = 0;
    if (!writeAll(m_fd, bytes.constData(), bytes.size(), error))
        fail(QStringLiteral("書き込めません"), error);
}

QByteArray AtomicFileWrite::contents() const
{
    return readAll(m_fd);
}

void AtomicFileWrite::commit(bool replace)
{
    if (::fsync(m_fd) != 0) fail(QStringLiteral("書き込めません"), errno);
    // The name must still be ours: a link put in its place would become the target.
    struct stat opened {
    }, named{};
    if (::fstat(m_fd, &opened) != 0 || ::lstat(encoded(m_tempPath).constData(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        throw FileError(m_path,
                        QStringLiteral("一時ファイル %1 が途中で置き換えられました。").arg(m_tempPath));
    if (const QString refused = refusedTargetReason(m_path); !refused.isEmpty())
        throw FileError(m_path, refused);
    if (replace) {
        if (::rename(encoded(m_tempPath).constData(), encoded(m_path).constData()) != 0)
            fail(QStringLiteral("置き換えられません"), errno);
    } else {
        if (::renameat2(AT_FDCWD, encoded(m_tempPath).constData(), AT_FDCWD, encoded(m_path).constData(),
                        RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL) fail(QStringLiteral("作れません"), errno);
            // A file system without that rename: link() never replaces either.
            if (::link(encoded(m_tempPath).constData(), encoded(m_path).constData()) != 0)
                fail(QStringLiteral("作れません"), errno);
            ::unlink(encoded(m_tempPath).constData());
        }
    }
    m_committed = true;
    syncFolder(folderOf(m_path));
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFileWrite file(path);
    file.write(bytes);
    file.commit();
}

ScratchFile::ScratchFile()
{
    const QByteArray folder = encoded(QDir::tempPath());
    m_fd = ::open(folder.constData(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (m_fd >= 0) return;
    // A file system without unnamed files: a named one, unlinked at once.
    QByteArray name = folder + "/kotowaza-XXXXXX";
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd >= 0)
        ::unlink(name.constData());
    else
        m_error = systemErrorText(errno);
}

ScratchFile::~ScratchFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

QString ScratchFile::descriptorPath() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

QByteArray ScratchFile::contents() const
{
    return readAll(m_fd);
}

bool writeToStream(std::FILE *stream, const QByteArray &bytes, QString &error)
{
    errno = 0;
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    if (written == size_t(bytes.size()) && std::fflush(stream) == 0) return true;
    error = systemErrorText(errno ? errno : EIO);
    std::clearerr(stream);
    return false;
}

bool closeStandardOutput(QString &error)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int flushError = errno;
    // Closing the descriptor itself reports what a network file system kept back; the
    // stream stays usable for nothing more.
    const int fd = ::dup(STDOUT_FILENO);
    const bool closed = fd < 0 || ::close(fd) == 0;
    if (flushed && closed) return true;
    error = systemErrorText(flushError ? flushError : errno ? errno : EIO);
    return false;
}

} // namespace platform
