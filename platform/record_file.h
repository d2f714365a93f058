#pragma once

#include "platform/inherited_access.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A file of fixed-length records that several stations append to. Appends, corrections and
// deletions hold the append lock: an exclusive lock on one byte far past the end of the
// file, so readers (who never lock) are not disturbed. The lock belongs to the file now at
// the path: when a deletion has replaced the file meanwhile, the new one is locked.
class SharedRecordFile {
public:
    // NotAFile: a link, a folder, a FIFO or a device stands at the path; errorText() says
    // which. It is never followed, written or created through.
    enum class Status { Locked, Missing, Busy, NotAFile, Failed };

    explicit SharedRecordFile(QString path);
    ~SharedRecordFile();
    SharedRecordFile(const SharedRecordFile &) = delete;
    SharedRecordFile &operator=(const SharedRecordFile &) = delete;

    // Opens the file and takes the append lock without waiting; Busy while another
    // station holds it. With create, a missing file is created empty.
    Status lock(bool create);
    // Releases the lock and closes the file.
    void release();

    qint64 size() const;
    // All the bytes at the offset, in one write unless the system takes only part of them.
    bool writeAt(qint64 offset, const QByteArray &bytes);
    QByteArray readAt(qint64 offset, qint64 length) const;
    // Cuts the file back to size, as after a write that got only part of its bytes out.
    bool truncate(qint64 size);
    // Waits until written data is on the disk.
    bool sync();
    // Gives this file, written anew to replace the other one, the other's mode, group and
    // owner as far as this account may.
    InheritedAccess inheritAccessOf(const SharedRecordFile &replaced);
    // The system's text for the last failure, or what stands at the path.
    QString errorText() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    QString m_error;
};

} // namespace platform
