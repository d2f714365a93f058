#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Text files of the installation are Windows code page 932. Bytes that are not valid CP932
// are an error naming the file and line; they are never replaced silently.
QString decodeCp932(const QByteArray &bytes, const QString &fileName);
// Characters CP932 cannot hold, and invisible ones it would drop, are an error naming the file.
QByteArray encodeCp932(const QString &text, const QString &fileName);

// The whole file, which must be a regular file of at most maxBytes bytes (regular_file.h).
// Throws FileError when it is missing, unreadable, not a regular file or too large.
QString readCp932File(const QString &path, qint64 maxBytes);
// Writes the text as the whole new file (writeFileAtomically): a reader, a crash or a full
// disk never leaves a half-written file. Throws FileError with the system's reason.
void writeCp932FileAtomically(const QString &path, const QString &text);

} // namespace platform
