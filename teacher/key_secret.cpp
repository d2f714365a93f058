/*
 * Makes, stores and checks a random token of which the data root keeps only a salted digest.
 * Making and checking both pass the token through keyTokenOf and digestOf, so a change to either
 * would stop existing keys from matching.
 */
#include "teacher/key_secret.h"

#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include "teacher/key_gate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace {

constexpr int TokenBytes = 32;
constexpr int SaltBytes = 16;
// One line of a prefix and two hexadecimal numbers.
constexpr qint64 KeyHashFileLimit = 1024;
const QByteArray Scheme = QByteArrayLiteral("sha256");

// Each byte keeps the low eight bits of its own 32-bit number from the system generator.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

QByteArray digestOf(const QByteArray &salt, const QByteArray &token)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(token);
    return hash.result();
}

// Collects the differing bits of all positions instead of stopping at the first; only unequal
// lengths end it early.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QString hashFilePath(const QString &dataRoot)
{
    return platform::withTrailingSeparator(dataRoot) + QString::fromUtf8(KeyHashFileName);
}

} // namespace

QByteArray newKeyToken()
{
    return randomBytes(TokenBytes).toHex();
}

KeyHash hashNewKeyToken(const QByteArray &token)
{
    const QByteArray salt = randomBytes(SaltBytes);
    return {salt, digestOf(salt, keyTokenOf(token))};
}

QByteArray keyTokenOf(const QByteArray &keyFileBytes)
{
    return keyFileBytes.trimmed();
}

// An empty or blank file gives an empty token and is refused before any digest is computed.
bool keyMatches(const QByteArray &keyFileBytes, const KeyHash &stored)
{
    const QByteArray token = keyTokenOf(keyFileBytes);
    return !token.isEmpty() && sameBytes(digestOf(stored.salt, token), stored.digest);
}

// With a 16-byte salt the text takes 7 + 32 + 1 + 64 + 2 = 106 bytes, well within
// KeyHashFileLimit.
QByteArray keyHashText(const KeyHash &hash)
{
    return Scheme + ':' + hash.salt.toHex() + ':' + hash.digest.toHex() + "\r\n";
}

std::optional<KeyHash> readKeyHash(const QString &dataRoot)
{
    const QString path = hashFilePath(dataRoot);
    // A link whose target is gone does not count as existing, yet it must not pass for an
    // installation without a hash; it goes on to the read.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return std::nullopt;
    const QList<QByteArray> fields = platform::readRegularFile(path, KeyHashFileLimit).trimmed().split(':');
    const auto isHex = [](const QByteArray &field) {
        return !field.isEmpty() && field.size() % 2 == 0 &&
               std::all_of(field.begin(), field.end(), [](char c) { return std::isxdigit(uchar(c)); });
    };
    // The field count comes first because the later tests index the list. fromHex skips characters
    // that are not hexadecimal, so they have to be caught here. 64 digits are the 32 bytes of a
    // SHA-256 digest.
    if (fields.size() != 3 || fields[0] != Scheme || !isHex(fields[1]) || !isHex(fields[2]) ||
        fields[2].size() != 64)
        throw platform::FileError(
            path,
            QStringLiteral("キーのハッシュとして読めません。kotowaza-data key new で作り直してください。"));
    return KeyHash{QByteArray::fromHex(fields[1]), QByteArray::fromHex(fields[2])};
}

void storeKeyHash(const QString &dataRoot, const KeyHash &hash)
{
    platform::writeFileAtomically(hashFilePath(dataRoot), keyHashText(hash));
}

QString makeNewKey(const QString &dataRoot, const QString &keyFolder)
{
    if (!QDir().mkpath(keyFolder))
        throw platform::FileError(keyFolder, QStringLiteral("フォルダーを作れません。"));
    const QString keyPath = QDir(keyFolder).filePath(QString::fromUtf8(KeyFileName));
    const QByteArray token = newKeyToken();
    platform::AtomicFileWrite key(keyPath);
    key.write(token + "\r\n");
    // A stick's file system keeps no modes and refuses nothing here.
    ::fchmod(key.descriptor(), S_IRUSR | S_IWUSR);
    key.commit();
    // Stored last: if writing the key file throws, the old hash stays and the old key still
    // matches.
    storeKeyHash(dataRoot, hashNewKeyToken(token));
    return keyPath;
}
