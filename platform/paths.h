#pragma once

#include <QString>

namespace platform {

// Folder texts in the settings files may be written with "\" (they come from Windows
// stations); here they become "/" folders. A relative folder is taken from baseFolder.
// A trailing separator is kept exactly as written: names are glued to folders by plain
// concatenation, so a folder without one gives glued file names.
QString folderFromSetting(const QString &setting, const QString &baseFolder);

// The folder with exactly one trailing "/".
QString withTrailingSeparator(const QString &folder);

} // namespace platform
