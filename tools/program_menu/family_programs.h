#pragma once

// The drill programs of the family installed side by side: each in a folder of the
// installation, its program file named like its folder. The program menu lives in one more
// folder beside them.

#include <QString>
#include <vector>

struct FamilyProgram {
    QString title;   // shown on the menu
    QString program; // the program file
    QString folder;  // its program folder, where it is started
};

// The programs in the folders beside menuFolder, ordered by folder name. A folder counts when
// it holds an executable file of its own name (with ".exe" on Windows).
std::vector<FamilyProgram> familyProgramsBeside(const QString &menuFolder);

// What the menu calls a program of the given folder name: the subject of a known drill, the
// folder name otherwise.
QString familyProgramTitle(const QString &folderName);
