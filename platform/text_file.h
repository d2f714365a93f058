#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Text files of the installation are Windows code page 932. Bytes that are not valid CP932
// are an error naming the file and line; they are never replaced silently.
QString decodeCp932(const QByteArray &bytes, const QString &fileName);
// Characters CP932 cannot hold are an error naming the file.
QByteArray encodeCp932(const QString &text, const QString &fileName);

// Throws FileError when the file is missing or unreadable.
QString readCp932File(const QString &path);
// Writes a temporary file beside the target and renames it over the target, so a reader
// (or a crash) never sees a half-written file.
void writeCp932FileAtomically(const QString &path, const QString &text);

} // namespace platform
