#include "menu/level_menu_entry.h"

#include "menu/namesel.h"

void showLevelMenu()
{
    // The program has no level menu yet: the sign-in stays recorded in the shared state
    // and the student list stays on the screen, ready for the next choice.
    if (namesel *list = platform::forms().find<namesel>()) list->resumeChoice();
}
