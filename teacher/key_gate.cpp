/*
 * Decides whether a key file opens the gate, and keeps the folder last used in the site file.
 * checkKey gathers every reason for refusal in one text, and the gate opens exactly when that text
 * stays empty.
 */
#include "teacher/key_gate.h"

#include "core/shared_settings.h"
#include "platform/file_error.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "teacher/key_secret.h"

QString keyFilePath(const QString &folderText, const QString &installationFolder)
{
    return platform::folderFromSetting(folderText + u'\\' + QString::fromUtf8(KeyFileName),
                                       installationFolder);
}

KeyCheck checkKey(const QString &folderText, const QString &installationFolder, const QString &dataRoot)
{
    KeyCheck check;
    const QString path = keyFilePath(folderText, installationFolder);
    try {
        // The hash is read before the key file. If this throws, protectedKey keeps its false,
        // which then does not mean that no hash file is there.
        const std::optional<KeyHash> stored = readKeyHash(dataRoot);
        check.protectedKey = stored.has_value();
        if (!stored) {
            // Without a stored hash the content is not compared; an empty reason is enough to
            // open.
            check.problem = platform::unreadableReason(path, KeyFileLimit);
        } else if (!keyMatches(platform::readRegularFile(path, KeyFileLimit), *stored)) {
            check.problem = QStringLiteral("このインストールのキーではありません。");
        }
    } catch (const platform::FileError &error) {
        check.problem = error.problem();
        // A broken hash file is named: the key itself may be right.
        if (error.path() != path) check.problem = error.message();
    }
    check.opens = check.problem.isEmpty();
    return check;
}

QString readKeyFolder(const QString &siteFilePath)
{
    return SharedSettings::read(siteFilePath).keyFolder;
}

void storeKeyFolder(const QString &siteFilePath, const QString &folder)
{
    // Checked before the site file is read, so a refused folder leaves it untouched.
    if (folder.contains(u'"') || folder.contains(u'\r') || folder.contains(u'\n'))
        throw platform::FileError(siteFilePath,
                                  QStringLiteral("フォルダ名に \" や改行があると記録できません。"));
    SharedSettings settings = SharedSettings::read(siteFilePath);
    settings.keyFolder = folder;
    settings.write(siteFilePath);
}
