#pragma once

#include <QString>

// The key that opens the teacher screens: a file "keypass.txt" in a folder the teacher names
// (a floppy on the old stations). Only its presence counts.
constexpr const char *KeyFileName = "keypass.txt";
// A key file is a line or two; anything larger is no key.
constexpr qint64 KeyFileLimit = 4096;

// The folder text + "\keypass.txt"; "\" is the folder separator, and a relative folder is
// taken from the installation folder, as the data root is.
QString keyFilePath(const QString &folderText, const QString &installationFolder);
// Why the key file is no key: missing, unreadable, not a regular file (a FIFO planted in its
// place must not stop the station) or too large. Empty when it is there.
QString keyFileProblem(const QString &folderText, const QString &installationFolder);

// Reads the key folder last used out of the site file (SharedSettings). Throws
// platform::FileError when the file is missing or short.
QString readKeyFolder(const QString &siteFilePath);
// Replaces the key folder in the site file and writes it back as SharedSettings does, every
// other item as it was read, in one rename. A folder that the file cannot hold (a double
// quote, a line break, a character outside CP932) is refused with platform::FileError and
// nothing is written, as on any other failure.
void storeKeyFolder(const QString &siteFilePath, const QString &folder);
