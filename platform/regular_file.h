#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Opening a file only when it is a regular one. A FIFO or a device could keep an open or a
// read waiting for ever, a folder is no file to read, and a symbolic link would take a
// write somewhere else (readers refuse it too, so that a link is named when the file is
// first read, not when a result is to be written); each is named to the user instead.
namespace platform {

struct OpenedFile {
    int fd = -1;        // the open file, for the caller to close; -1 when it was not opened
    int error = 0;      // the system's error number, when the system refused the open
    QString notRegular; // or what stands at the path instead of a regular file
};

// Opens with the flags given; the open never waits (O_NONBLOCK, cleared again once the file
// is known to be regular), is closed on exec and does not go through a link (so a dangling
// link never creates its target).
OpenedFile openRegularFile(const QString &path, int flags, mode_t mode = 0666);

// The whole of the regular file at path, or nothing with the reason in problem (what stands
// there instead, or the system's text).
std::optional<QByteArray> readRegularFile(const QString &path, QString &problem);

// What a file of this mode is, when it is no regular file, and that it is not opened:
// "FIFO（名前付きパイプ）です。通常のファイルではないため、開きません。"
QString notRegularFileText(mode_t mode);

} // namespace platform
