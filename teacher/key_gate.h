#pragma once

#include <QString>

// The key that opens the teacher screens: a file "keypass.txt" in a folder the teacher names
// (a floppy on the old stations, a USB stick now). It holds a token whose salted hash the data
// root keeps (key_secret.h); an installation made before keys held one keeps no hash, and there
// the file's presence is enough.
constexpr const char *KeyFileName = "keypass.txt";
// A key file is a line or two; anything larger is no key.
constexpr qint64 KeyFileLimit = 4096;

// The folder text + "\keypass.txt"; "\" is the folder separator, and a relative folder is
// taken from the installation folder, as the data root is.
QString keyFilePath(const QString &folderText, const QString &installationFolder);
struct KeyCheck {
    bool opens = false;
    // The data root keeps a hash: only the token of the key made last opens the gate.
    bool protectedKey = false;
    // Why it does not open: missing, unreadable, not a regular file (a FIFO planted in its
    // place must not stop the station), too large, or not this installation's key.
    QString problem;
};
// Checks the key file in the folder against the hash kept in the data root.
KeyCheck checkKey(const QString &folderText, const QString &installationFolder, const QString &dataRoot);

// Reads the key folder last used out of the site file (SharedSettings). Throws
// platform::FileError when the file is missing or short.
QString readKeyFolder(const QString &siteFilePath);
// Replaces the key folder in the site file and writes it back as SharedSettings does, every
// other item as it was read, in one rename. A folder that the file cannot hold (a double
// quote, a line break, a character outside CP932) is refused with platform::FileError and
// nothing is written, as on any other failure.
void storeKeyFolder(const QString &siteFilePath, const QString &folder);
