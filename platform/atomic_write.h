#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdio>

namespace platform {

// Why the program will not replace what is at path, or nothing when it is a regular file or
// missing. A symbolic link, a folder, a device, a FIFO or a socket is never followed,
// written through or deleted.
QString refusedTargetReason(const QString &path);

// Why this account cannot read the regular file at path, as the system's error number; 0
// when it can, or when no regular file is there. Root reads any file, so for root a mode that
// lets no account read it gives EACCES too.
int readErrorOf(const QString &path);

// A write killed midway leaves its temporary file behind. Stations on other machines may be
// writing the same file at this very moment, and their clocks may differ from this one's: a
// temporary file counts as left over only when nothing has written to it for an hour, far
// longer than any write takes and than the clocks of a classroom differ.
inline constexpr std::chrono::seconds LeftoverTemporaryAge = std::chrono::hours(1);

// One whole-file write. The bytes go into a temporary file created exclusively beside the
// target and kept open (never opened again by its name); every write is checked; commit()
// syncs it, renames it over the target and syncs the folder. Until then, and after any
// failure, the target is as it was; the temporary file is removed when the object ends
// without a commit. Temporary files of the same target left over by writes that were killed
// (regular files named "." + its name + "." + 8 letters or digits, older than
// LeftoverTemporaryAge) are removed first.
// A new file gets the user's umask. A replaced one keeps its mode, its group where this
// account may give it and its owner when run by root (inheritAccess), but only when this
// account can read it (readErrorOf): a mode that keeps the file from being read is a fault
// to mend, not to pass on, and the new file gets the umask instead.
// Failures throw FileError naming the target and the system's reason.
class AtomicFileWrite {
public:
    explicit AtomicFileWrite(const QString &path);
    ~AtomicFileWrite();
    AtomicFileWrite(const AtomicFileWrite &) = delete;
    AtomicFileWrite &operator=(const AtomicFileWrite &) = delete;

    const QString &path() const { return m_path; }
    // The open temporary file, for writers that take a descriptor.
    int descriptor() const { return m_fd; }
    // A name that opens the temporary file through its descriptor, for writers that open a
    // file by name: whatever happens to the folder, it is this file.
    QString descriptorPath() const;

    void write(const QByteArray &bytes);
    // The bytes now in the temporary file, for a check before the commit.
    QByteArray contents() const;
    // With replace false, a file that has meanwhile appeared at the target is kept and the
    // commit fails.
    void commit(bool replace = true);

private:
    [[noreturn]] void fail(const QString &what, int error) const;

    QString m_path;
    QString m_tempPath;
    int m_fd = -1;
    bool m_committed = false;
};

// Writes bytes as the whole new content of path, as AtomicFileWrite does.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// A file outside every folder (nothing can open it by name), removed when closed: the
// scratch space of a document that goes to a stream.
class ScratchFile {
public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    QString descriptorPath() const;
    QByteArray contents() const;
    QString errorText() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

// Writes all of bytes to the stream and flushes it. False with the system's reason when
// any of it could not be written (a full disk, a closed pipe, /dev/full).
bool writeToStream(std::FILE *stream, const QByteArray &bytes, QString &error);
// Flushes standard output and closes it, so that a failure of the last write is seen.
bool closeStandardOutput(QString &error);

// The system's text for an error number ("No space left on device").
QString systemErrorText(int error);

} // namespace platform
