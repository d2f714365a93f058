#include "platform/record_reads.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::record_reads {
namespace {

std::function<int(Stage)> fault;

int faultAt(Stage stage)
{
    return fault ? fault(stage) : 0;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Outcome classify(Stage stage, int error)
{
    switch (error) {
    // A file held by another station: a network drive refuses an open while another station
    // keeps the file to itself with EBUSY, a read of a region it has locked with EACCES.
    case EBUSY:
    case EAGAIN:
    case ETXTBSY:
        return Outcome::Busy;
    // Refused at the open, it is this station's own right to the file that is missing.
    case EACCES:
        return stage == Stage::Open ? Outcome::Denied : Outcome::Busy;
    case EPERM:
        return Outcome::Denied;
    case ENOENT:
    case ENOTDIR:
        return Outcome::Missing;
    default:
        return Outcome::Failed;
    }
}

Read failure(Stage stage, int error)
{
    return Read{classify(stage, error), stage, systemError(error)};
}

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

} // namespace

Read readNewest(const QString &path, qint64 recordSize, std::span<char> buffer)
{
    if (const int error = faultAt(Stage::Open)) return failure(Stage::Open, error);
    const OpenedFile opened = openRegularFile(path, O_RDONLY);
    if (!opened.notRegular.isEmpty()) return Read{Outcome::NotAFile, Stage::Open, opened.notRegular};
    const Descriptor file(opened.fd);
    if (file.fd < 0) {
        const int error = opened.error;
        if (error == ENOENT && QFileInfo(QFileInfo(path).path()).isDir()) return Read{};
        return failure(Stage::Open, error);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failure(Stage::Length, errno);
    Read read;
    const qint64 records = qint64(info.st_size) / recordSize;
    const qint64 capacity = qint64(buffer.size()) / recordSize;
    read.firstRecord = records > capacity ? records - capacity + 1 : 1;
    const qint64 wanted = (records - read.firstRecord + 1) * recordSize;
    const off_t offset = off_t((read.firstRecord - 1) * recordSize);
    if (const int error = faultAt(Stage::Records)) return failure(Stage::Records, error);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = ::pread(file.fd, buffer.data() + got, size_t(wanted - got), offset + off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure(Stage::Records, errno);
        if (n == 0) break; // cut short meanwhile by someone outside the program
        got += n;
    }
    read.bytes = got - got % recordSize;
    return read;
}

bool replace(const QString &from, const QString &to, QString &error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        error = systemError(errno);
        return false;
    }
    // Some network file systems refuse to sync a folder; the rename stands all the same,
    // only a power cut could still undo it there.
    const Descriptor folder(
        ::open(QFile::encodeName(QFileInfo(to).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0) ::fsync(folder.fd);
    return true;
}

void setFaultForTesting(std::function<int(Stage)> next)
{
    fault = std::move(next);
}

} // namespace platform::record_reads
