#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Every file the installation uses lives in a folder that pupils' stations, the teacher and
// anyone with access to the share may write. A file is opened only when it is a regular one:
// a FIFO or a device could keep an open or a read waiting for ever, a folder is no file to
// read, and each is named to the user instead.
namespace platform {

// What a file of this mode is, when it is no regular file, and that it is not opened:
// "FIFO（名前付きパイプ）です。通常のファイルではないため、開きません。"
QString notRegularFileText(mode_t mode);

// Files that are written, and the results file, which every station writes: never through a
// symbolic link (so a dangling link never creates its target, and readers name a link when
// the file is first read, not when a result is to be written).
struct OpenedFile {
    int fd = -1;        // the open file, for the caller to close; -1 when it was not opened
    int error = 0;      // the system's error number, when the system refused the open
    QString notRegular; // or what stands at the path instead of a regular file
};
// Opens with the flags given; the open never waits (O_NONBLOCK, cleared again once the file
// is known to be regular) and is closed on exec.
OpenedFile openRegularFile(const QString &path, int flags, mode_t mode = 0666);
// The whole of such a file, or nothing with the reason in problem (what stands there
// instead, or the system's text).
std::optional<QByteArray> readWholeRegularFile(const QString &path, QString &problem);

// Files that are only read (settings, roster, criteria, sounds, questions, the key): read
// only up to the largest size their format can sensibly have, so a link to a device or a
// planted huge file is a message, never a hang or the whole memory. A link is followed:
// reading through one shows nothing the account could not read anyway.

// Why the file at path cannot be read as one of at most maxBytes bytes: missing, refused by
// the system, not a regular file (and what it is) or too large. Empty when it can.
QString unreadableReason(const QString &path, qint64 maxBytes);
// The whole file. Throws UnreadableFileError naming the file and saying what is wrong.
QByteArray readRegularFile(const QString &path, qint64 maxBytes);

} // namespace platform
