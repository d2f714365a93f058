#include "platform/regular_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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
        opened.error = errno;
        // A refused link, a folder opened to write, a FIFO without a reader: what stands there
        // says more than "Too many levels of symbolic links" or "Is a directory".
        if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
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
    opened.fd = fd;
    return opened;
}

std::optional<QByteArray> readRegularFile(const QString &path, QString &problem)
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

} // namespace platform
