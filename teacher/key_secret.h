#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The teacher's key is a file keypass.txt that holds a random token; the data root keeps only
// a salted hash of it in keyhash.txt, which every station of the data root reads. Copying the
// file name, or making an empty file of it, opens nothing; a lost key is replaced by a new one,
// which the old one then no longer matches.
constexpr const char *KeyHashFileName = "keyhash.txt";

struct KeyHash {
    QByteArray salt;   // random bytes
    QByteArray digest; // SHA-256 of salt and token
};

// A new token: 256 random bits from the system's generator, as 64 hexadecimal digits.
QByteArray newKeyToken();
// The hash of a token with a new random salt.
KeyHash hashNewKeyToken(const QByteArray &token);

// The key file's bytes as a token: blanks and line ends around it do not count (a stick
// edited on Windows gains a CR LF).
QByteArray keyTokenOf(const QByteArray &keyFileBytes);
// Whether the key file's bytes hold the token of the stored hash. The digests are compared in
// time that does not depend on where they differ.
bool keyMatches(const QByteArray &keyFileBytes, const KeyHash &stored);

// The file's text: "sha256:" salt ":" digest, both in hexadecimal, and a line end.
QByteArray keyHashText(const KeyHash &hash);
// The hash stored in the data root; nothing when the file is not there (an installation made
// before keys held a token). Throws platform::FileError when it is there but unreadable or
// malformed: a broken hash file must not open the gate.
std::optional<KeyHash> readKeyHash(const QString &dataRoot);
// Replaces the stored hash in one rename. Throws platform::FileError.
void storeKeyHash(const QString &dataRoot, const KeyHash &hash);

// Makes a new key: writes keypass.txt with a new token into keyFolder (made when missing),
// readable by this account only where the folder's file system keeps modes, then stores its
// hash in the data root; from then on no other key opens the gate. Returns the key file's
// path. Throws platform::FileError naming the file that could not be written; a run that
// failed halfway is mended by making a key again.
QString makeNewKey(const QString &dataRoot, const QString &keyFolder);
