#include "menu/level_menu_entry.h"

#include "menu/level_menu_form.h"

void showLevelMenu()
{
    platform::forms().show<LevelMenuForm>();
}

void unloadLevelMenu()
{
    platform::forms().unload<LevelMenuForm>();
}
