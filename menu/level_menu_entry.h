#pragma once

// The level menu of the signed-in student (CurrentBangou and the rest of the sign-in in the
// shared state, the level table filled): shown, loaded afresh when it had been unloaded.
void showLevelMenu();
// Unloads the level menu when it is loaded.
void unloadLevelMenu();
