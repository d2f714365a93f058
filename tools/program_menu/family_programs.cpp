/*
 * Finds the drills by a naming rule alone: from the menu's folder it goes up to the parent and
 * looks in each other subfolder for an executable named like that subfolder. Nothing is
 * remembered, so each call reads the disk again.
 */
#include "tools/program_menu/family_programs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QString familyProgramTitle(const QString &folderName)
{
    if (folderName == QStringLiteral("kotowaza")) return QStringLiteral("ことわざ");
    return folderName;
}

std::vector<FamilyProgram> familyProgramsBeside(const QString &menuFolder)
{
    // cleanPath drops a trailing slash; with "/x/menu/" left as it is, dir() would give the menu
    // folder itself.
    const QFileInfo menu(QDir::cleanPath(QFileInfo(menuFolder).absoluteFilePath()));
    const QDir installation = menu.dir();
    std::vector<FamilyProgram> programs;
    for (const QFileInfo &folder :
         installation.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (folder.absoluteFilePath() == menu.absoluteFilePath()) continue;
#ifdef Q_OS_WIN
        const QString fileName = folder.fileName() + QStringLiteral(".exe");
#else
        const QString fileName = folder.fileName();
#endif
        const QFileInfo program(QDir(folder.absoluteFilePath()).filePath(fileName));
        if (!program.isFile() || !program.isExecutable()) continue;
        programs.push_back(
            {familyProgramTitle(folder.fileName()), program.absoluteFilePath(), folder.absoluteFilePath()});
    }
    return programs;
}
