/*
 * Turns folder texts from settings into usable paths.
 */
#include "platform/paths.h"

#include <QDir>

namespace platform {

QString folderFromSetting(const QString &setting, const QString &baseFolder)
{
    QString folder = setting;
#ifndef Q_OS_WIN
    folder.replace(u'\\', u'/');
#endif
    if (folder.isEmpty() || QDir::isAbsolutePath(folder)) return folder;
    return withTrailingSeparator(baseFolder) + folder;
}

QString withTrailingSeparator(const QString &folder)
{
    // Repeated separators shrink to one, so "data//" gives "data/"; the size check keeps the root
    // "/" from being chopped away.
    QString result = folder;
    while (result.size() > 1 && result.endsWith(u'/')) result.chop(1);
    return result == u"/" ? result : result + u'/';
}

} // namespace platform
