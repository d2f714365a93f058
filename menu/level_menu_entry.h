#pragma once

// Hands the signed-in student (CurrentBangou and the rest of the sign-in in the shared
// state, the level table filled) over to the level menu.
void showLevelMenu();
