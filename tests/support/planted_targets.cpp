/*
 * Puts one awkward object at a path and later tells whether it was disturbed. The constructor
 * makes the object with the system call for its kind and records success in m_made, or the
 * system's error text as the reason to skip. change() then examines the path again, with checks
 * that match how that kind was made. It is meant to be asked after made() has returned true and
 * the code under test has run.
 */
#include "tests/support/planted_targets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

const std::vector<PlantedCase> &plantedCases()
{
    static const std::vector<PlantedCase> cases{{Planted::LinkToFileOutside, "link to a file outside"},
                                                {Planted::DanglingLink, "dangling link"},
                                                {Planted::Fifo, "FIFO"},
                                                {Planted::DeviceNode, "device node"},
                                                {Planted::Folder, "folder"}};
    return cases;
}

const std::vector<PlantedCase> &plantedReadCases()
{
    // Starts from a copy of the shorter list, so a case added there is met by readers too. The
    // copy is extended once, on the first call.
    static const std::vector<PlantedCase> cases = [] {
        std::vector<PlantedCase> all = plantedCases();
        all.push_back({Planted::LinkToDevZero, "link to /dev/zero"});
        all.push_back({Planted::HugeFile, "huge file"});
        return all;
    }();
    return cases;
}

PlantedTarget::PlantedTarget(Planted kind, const QString &path) : m_kind(kind), m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    // Set for every kind, but only LinkToFileOutside creates the file. For DanglingLink the path
    // stays free, so anything found there later came through the link.
    m_linkTarget = m_outside.path() + QStringLiteral("/outside.txt");
    int result = 0;
    switch (kind) {
    case Planted::LinkToFileOutside: {
        QFile outside(m_linkTarget);
        if (!outside.open(QIODevice::WriteOnly) || outside.write(PlantedOutsideBytes) < 0) return;
        // Closing flushes the bytes to the file before anything can reach it through the link.
        outside.close();
        result = ::symlink(QFile::encodeName(m_linkTarget).constData(), name.constData());
        break;
    }
    case Planted::DanglingLink:
        result = ::symlink(QFile::encodeName(m_linkTarget).constData(), name.constData());
        break;
    case Planted::Fifo:
        result = ::mkfifo(name.constData(), 0644);
        break;
    case Planted::DeviceNode: // the numbers of /dev/null, made in the test's own folder
        // Making a device node takes a privilege that ordinary accounts lack; the call then fails
        // and the case ends up with a skip reason.
        result = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3));
        break;
    case Planted::Folder:
        result = QDir().mkdir(path) ? 0 : -1;
        break;
    case Planted::LinkToDevZero:
        result = ::symlink("/dev/zero", name.constData());
        break;
    case Planted::HugeFile: { // sparse: it takes no room, a reader without a bound takes it all
        QFile huge(path);
        // Opening creates an empty file and resize() only moves its end to 1 << 30 = 1073741824
        // bytes.
        result = huge.open(QIODevice::WriteOnly) && huge.resize(HugeFileSize) ? 0 : -1;
        break;
    }
    }
    m_made = result == 0;
    if (!m_made)
        m_skipReason =
            QStringLiteral("cannot plant it here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

QString PlantedTarget::change() const
{
    struct stat info {};
    // lstat looks at the link itself. With stat, a dangling link would count as gone and the other
    // links would show the type of their target.
    if (::lstat(QFile::encodeName(m_path).constData(), &info) != 0) return QStringLiteral("it is gone");
    const QFileInfo target(m_linkTarget);
    switch (m_kind) {
    case Planted::LinkToFileOutside: {
        // Two ways of harm are told apart: a writer that renames a new file over the path leaves
        // no link, while one that writes through it keeps the link and alters the bytes outside.
        if (!S_ISLNK(info.st_mode)) return QStringLiteral("the link is replaced");
        QFile outside(m_linkTarget);
        if (!outside.open(QIODevice::ReadOnly) || outside.readAll() != PlantedOutsideBytes)
            return QStringLiteral("the file outside changed");
        return QString();
    }
    case Planted::DanglingLink:
        if (!S_ISLNK(info.st_mode)) return QStringLiteral("the link is replaced");
        return target.exists() ? QStringLiteral("the link's target was created") : QString();
    case Planted::Fifo:
        return S_ISFIFO(info.st_mode) ? QString() : QStringLiteral("the FIFO is replaced");
    case Planted::DeviceNode:
        // The type alone would accept another character device, so the device numbers must match
        // too.
        return S_ISCHR(info.st_mode) && info.st_rdev == makedev(1, 3)
                   ? QString()
                   : QStringLiteral("the device is replaced");
    case Planted::Folder:
        if (!S_ISDIR(info.st_mode)) return QStringLiteral("the folder is replaced");
        return QDir(m_path).isEmpty() ? QString() : QStringLiteral("something was written into the folder");
    case Planted::LinkToDevZero:
        // Only the link's target is compared; reading through it would never end.
        return S_ISLNK(info.st_mode) && QFileInfo(m_path).symLinkTarget() == QStringLiteral("/dev/zero")
                   ? QString()
                   : QStringLiteral("the link is replaced");
    case Planted::HugeFile:
        return S_ISREG(info.st_mode) && info.st_size == HugeFileSize ? QString()
                                                                     : QStringLiteral("the file changed");
    }
    return QString();
}
