#pragma once

#include <memory>

class QAbstractButton;
class QWidget;

namespace platform {
class Form;
}

// The ways between the screens. A screen asks here for the next screen instead of including
// it, so that no screen depends on another; the program's navigator (app/navigator.cpp)
// knows the screens and takes each way.
namespace navigation {

// The student list, built and prepared for its first paint but not loaded: the splash
// builds it while its timer runs.
std::unique_ptr<platform::Form> prepareStudentList();
// Shows the student list: the prepared one when given, else the loaded one or a new one.
void showStudentList(std::unique_ptr<platform::Form> prepared = nullptr);
void unloadStudentList();

// A level menu built ahead of the sign-in, while the student list waits for a choice: its
// columns are those of the level table the sign-in will fill, placed at the screen's scale
// and drawn once, so that O.K. only has to fill and show it. It stays unloaded until then.
std::unique_ptr<platform::Form> prepareLevelMenu();
// The level menu of the signed-in student (CurrentBangou and the rest of the sign-in in the
// shared state, the level table filled): shown, loaded afresh when it had been unloaded,
// from the menu built ahead when there is one.
void showLevelMenu(std::unique_ptr<platform::Form> prepared = nullptr);
void unloadLevelMenu();

// An attempt at the level LevelIndex: resets the attempt's state and shows the drill.
void startDrill();

// The worksheet set-up.
void openWorksheetSetup();

// Puts the teacher's key panel on the level menu, opened by the opener button. Once the key
// is accepted, the panel's teacher screen is shown and the menu is unloaded.
QWidget *addTeacherKeyPanel(QWidget *menu, QAbstractButton *opener);

} // namespace navigation
