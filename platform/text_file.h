#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Text files of the installation are Windows code page 932. Bytes that are not valid CP932
// are an error naming the file and line; they are never replaced silently.
QString decodeCp932(const QByteArray &bytes, const QString &fileName);
// Characters CP932 cannot hold, and invisible ones it would drop, are an error naming the file.
QByteArray encodeCp932(const QString &text, const QString &fileName);

// Throws FileError when the file is missing or unreadable.
QString readCp932File(const QString &path);
// Writes the text as the whole new file (writeFileAtomically): a reader, a crash or a full
// disk never leaves a half-written file. Throws FileError with the system's reason.
void writeCp932FileAtomically(const QString &path, const QString &text);

} // namespace platform
