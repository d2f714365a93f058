#include "teacher/key_gate.h"

#include "platform/file_error.h"
#include "platform/items.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QFile>

QString keyFilePath(const QString &folderText, const QString &installationFolder)
{
    return platform::folderFromSetting(folderText + u'\\' + QString::fromUtf8(KeyFileName),
                                       installationFolder);
}

bool keyFilePresent(const QString &folderText, const QString &installationFolder)
{
    QFile key(keyFilePath(folderText, installationFolder));
    return key.open(QIODevice::ReadOnly);
}

QString readKeyFolder(const QString &siteFilePath)
{
    platform::ItemReader site = platform::ItemReader::fromFile(siteFilePath);
    QString folder;
    for (int item = 1; item <= SiteFileItems; ++item) {
        const QString value = site.text();
        if (item == KeyFolderItem) folder = value;
    }
    return folder;
}

void storeKeyFolder(const QString &siteFilePath, const QString &folder)
{
    if (folder.contains(u'"') || folder.contains(u'\r') || folder.contains(u'\n'))
        throw platform::FileError(siteFilePath,
                                  QStringLiteral("フォルダ名に \" や改行があると記録できません。"));
    platform::ItemReader site = platform::ItemReader::fromFile(siteFilePath);
    platform::ItemWriter out;
    for (int item = 1; item <= SiteFileItems; ++item) {
        const QString value = site.text();
        if (item == KeyFolderItem)
            out.text(folder);
        else if (!site.lastQuoted() && platform::decimalValue(value))
            // As it was written, so that "4" stays "4" and "04" stays "04".
            out.bare(value);
        else
            out.text(value);
        out.endLine();
    }
    platform::writeCp932FileAtomically(siteFilePath, out.result());
}
