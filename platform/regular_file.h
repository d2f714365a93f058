#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Every file the installation reads lives in a folder that pupils' stations, the teacher and
// anyone with access to the share may write. Before a byte is read, the file is opened
// without waiting (a FIFO would block an ordinary open for ever) and checked to be a regular
// file; it is read only up to the largest size its format can sensibly have, so a link to a
// device or a planted huge file is a message, never a hang or the whole memory.

// What stands at the path when it is not a regular file of at most maxBytes bytes: "a FIFO",
// "a folder", "too large", in the words of the message. Empty for a file fit to read.
// A link is followed: reading through one changes nothing, and writers refuse links.
QString unreadableReason(const QString &path, qint64 maxBytes);

// The whole file. Throws UnreadableFileError naming the file and saying what is wrong:
// missing, not a regular file (and what it is), larger than maxBytes, or not readable (the
// system's reason).
QByteArray readRegularFile(const QString &path, qint64 maxBytes);

} // namespace platform
