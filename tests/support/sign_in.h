#pragma once

#include <QString>

class LevelMenuForm;
namespace platform {
class FormManager;
}

// Signs in as a student does, on a 1024x768 stage: loads the installation of programFolder
// and shows the student list when it is not showing yet, clicks the first line that holds
// name and presses O.K. Ends the test when the level menu does not open.
LevelMenuForm *signInToLevelMenu(platform::FormManager &forms, const QString &programFolder,
                                 const QString &name);
