#pragma once

#include <QString>

// The key that opens the teacher screens: a file "keypass.txt" in a folder the teacher names
// (a floppy on the old stations). Only its presence counts.
constexpr const char *KeyFileName = "keypass.txt";

// The folder text + "\keypass.txt"; "\" is the folder separator, and a relative folder is
// taken from the installation folder, as the data root is.
QString keyFilePath(const QString &folderText, const QString &installationFolder);
// Whether the key file can be opened for reading.
bool keyFilePresent(const QString &folderText, const QString &installationFolder);

// The fifth value of the site file: the key folder last used.
constexpr int KeyFolderItem = 5;
constexpr int SiteFileItems = 10;

// Reads the key folder out of the site file. Throws platform::FileError when the file is
// missing or short.
QString readKeyFolder(const QString &siteFilePath);
// Replaces the key folder in the site file and writes its ten values back, one a line:
// texts in double quotes, numbers bare, each of the other nine as it was read. The file is
// replaced in one rename, so a crash leaves the old file or the new one. A folder that the
// file cannot hold (a double quote, a line break, a character outside CP932) is refused
// with platform::FileError and nothing is written, as on any other failure.
void storeKeyFolder(const QString &siteFilePath, const QString &folder);
