/*
 * Opens files while refusing whatever is not a regular one, by two routes that differ over
 * symbolic links. openRegularFile does not follow a link and leaves the descriptor to its caller;
 * readWholeRegularFile builds on it. unreadableReason and readRegularFile go through openChecked,
 * which follows links and enforces a size limit. Both routes check the type with fstat on the
 * descriptor already open, so what was checked is what gets read even if the path is replaced
 * meanwhile.
 */
#include "platform/regular_file.h"

#include "platform/atomic_write.h"
#include "platform/file_error.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Closes its descriptor at the end of the scope, also when readRegularFile throws. A negative one,
// as openChecked returns on failure, is left alone.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    const int fd;
};

QString tooLarge(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("大きすぎます（%1 バイト）。この種類のファイルは %2 バイトまでです。")
        .arg(size)
        .arg(maxBytes);
}

QString openFailure(int error)
{
    if (error == ENOENT || error == ENOTDIR) return QStringLiteral("ファイルがありません。");
    return QStringLiteral("ファイルを開けません: %1").arg(systemErrorText(error));
}

// Opens the path for reading and checks what it is; the reason it cannot be read otherwise.
int openChecked(const QString &path, qint64 maxBytes, QString &reason, qint64 *size = nullptr)
{
    // O_NONBLOCK keeps a FIFO without a writer from holding up the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = openFailure(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        reason = openFailure(errno);
    else if (!S_ISREG(info.st_mode))
        reason = notRegularFileText(info.st_mode);
    else if (info.st_size > maxBytes)
        reason = tooLarge(qint64(info.st_size), maxBytes);
    // An empty reason is the sign of success, so each failed check above has to leave a text. A
    // file of exactly maxBytes passes.
    if (reason.isEmpty()) {
        if (size) *size = qint64(info.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

QString notRegularFileText(mode_t mode)
{
    if (S_ISLNK(mode)) return QStringLiteral("シンボリックリンクです。リンクの先は開きません。");
    QString what = QStringLiteral("通常のファイルでないもの");
    if (S_ISDIR(mode))
        what = QStringLiteral("フォルダー");
    else if (S_ISFIFO(mode))
        what = QStringLiteral("FIFO（名前付きパイプ）");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        what = QStringLiteral("デバイス");
    else if (S_ISSOCK(mode))
        what = QStringLiteral("ソケット");
    return what + QStringLiteral("です。通常のファイルではないため、開きません。");
}

OpenedFile openRegularFile(const QString &path, int flags, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    OpenedFile opened;
    const int fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    struct stat info {};
    if (fd < 0) {
        // Saved at once, because the lstat below can overwrite errno.
        opened.error = errno;
        // A refused link, a folder opened to write, a FIFO without a reader: what stands there
        // says more than "Too many levels of symbolic links" or "Is a directory".
        if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
            // Only one of the two reasons stays set: readWholeRegularFile looks at notRegular only
            // when error is 0.
            opened.error = 0;
            opened.notRegular = notRegularFileText(info.st_mode);
        }
        return opened;
    }
    if (::fstat(fd, &info) != 0) {
        opened.error = errno;
        ::close(fd);
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.notRegular = notRegularFileText(info.st_mode);
        ::close(fd);
        return opened;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Set only here, after all checks, so a caller may take fd >= 0 as proof of a regular file.
    opened.fd = fd;
    return opened;
}

std::optional<QByteArray> readWholeRegularFile(const QString &path, QString &problem)
{
    const OpenedFile file = openRegularFile(path, O_RDONLY);
    if (file.fd < 0) {
        problem = file.error ? QString::fromLocal8Bit(std::strerror(file.error)) : file.notRegular;
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = QString::fromLocal8Bit(std::strerror(errno));
            ::close(file.fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    ::close(file.fd);
    return bytes;
}

QString unreadableReason(const QString &path, qint64 maxBytes)
{
    QString reason;
    const Descriptor file(openChecked(path, maxBytes, reason));
    return reason;
}

QByteArray readRegularFile(const QString &path, qint64 maxBytes)
{
    QString reason;
    qint64 size = 0;
    const Descriptor file(openChecked(path, maxBytes, reason, &size));
    if (file.fd < 0) throw UnreadableFileError(path, reason);
    QByteArray bytes;
    bytes.reserve(size + 1);
    // Read on past the size seen: another station may be making the file larger right now,
    // and one byte more than allowed is enough to tell.
    char chunk[65536];
    // With a limit of 10 and 10 bytes read, one byte more is asked for. At the end of the file
    // that gives 0 and the 10 bytes are returned; an 11th byte ends the loop and is reported as
    // too large.
    while (bytes.size() <= maxBytes) {
        const ssize_t n =
            ::read(file.fd, chunk, size_t(std::min<qint64>(sizeof chunk, maxBytes + 1 - bytes.size())));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw UnreadableFileError(path, QStringLiteral("読み込めません: %1").arg(systemErrorText(errno)));
        if (n == 0) break;
        bytes.append(chunk, n);
    }
    if (bytes.size() > maxBytes) {
        struct stat grown {};
        ::fstat(file.fd, &grown);
        // The file may have shrunk again since, so the larger number is named: the bytes read
        // already exceed the limit, and the message never shows a size within it.
        throw UnreadableFileError(path, tooLarge(std::max<qint64>(grown.st_size, bytes.size()), maxBytes));
    }
    return bytes;
}

} // namespace platform
