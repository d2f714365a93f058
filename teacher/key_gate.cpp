#include "teacher/key_gate.h"

#include "core/shared_settings.h"
#include "platform/file_error.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

QString keyFilePath(const QString &folderText, const QString &installationFolder)
{
    return platform::folderFromSetting(folderText + u'\\' + QString::fromUtf8(KeyFileName),
                                       installationFolder);
}

QString keyFileProblem(const QString &folderText, const QString &installationFolder)
{
    return platform::unreadableReason(keyFilePath(folderText, installationFolder), KeyFileLimit);
}

QString readKeyFolder(const QString &siteFilePath)
{
    return SharedSettings::read(siteFilePath).keyFolder;
}

void storeKeyFolder(const QString &siteFilePath, const QString &folder)
{
    if (folder.contains(u'"') || folder.contains(u'\r') || folder.contains(u'\n'))
        throw platform::FileError(siteFilePath,
                                  QStringLiteral("フォルダ名に \" や改行があると記録できません。"));
    SharedSettings settings = SharedSettings::read(siteFilePath);
    settings.keyFolder = folder;
    settings.write(siteFilePath);
}
