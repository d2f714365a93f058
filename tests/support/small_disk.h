#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A small file system of its own (a tmpfs mounted on a temporary folder), to fill up and
// watch every writer meet a full disk. Mounting takes root; where it is not allowed,
// mounted() is false and skipReason() says why. Unmounted when the object ends.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 256 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString skipReason() const { return m_skipReason; }
    // The mounted folder, ending in "/".
    QString root() const { return m_dir.path() + QStringLiteral("/disk/"); }

    // Writes a file of bytes into the disk.
    void put(const QString &relativePath, const QByteArray &bytes) const;
    // Fills the disk until only about bytes are left free (to the page: the disk counts
    // in pages of 4 KB; below a page means nothing is left).
    void leaveFree(qint64 bytes);
    qint64 freeBytes() const;
    // Mounts the disk again read-only, as a write-protected drive.
    bool makeReadOnly() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_skipReason;
    int m_fillers = 0;
};

// The system's text for "no space left on device", as messages quote it.
QString noSpaceText();
