#pragma once

#include "platform/forms.h"

#include <memory>

// A level menu built ahead of the sign-in, while the student list waits for a choice: its
// columns are those of the level table the sign-in will fill, placed at the screen's scale
// and drawn once, so that O.K. only has to fill and show it. It stays unloaded until then.
std::unique_ptr<platform::Form> prepareLevelMenu();
// The level menu of the signed-in student (CurrentBangou and the rest of the sign-in in the
// shared state, the level table filled): shown, loaded afresh when it had been unloaded,
// from the menu built ahead when there is one.
void showLevelMenu(std::unique_ptr<platform::Form> prepared = {});
// Unloads the level menu when it is loaded.
void unloadLevelMenu();
