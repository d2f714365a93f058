#include "menu/level_menu_entry.h"

#include "menu/seisekitime1.h"

void showLevelMenu()
{
    platform::forms().show<seisekitime1>();
}

void unloadLevelMenu()
{
    platform::forms().unload<seisekitime1>();
}
