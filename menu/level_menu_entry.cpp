/*
 * Builds the level menu before the sign-in, shows it afterwards and unloads it.
 */
#include "menu/level_menu_entry.h"

#include "core/program_profile.h"
#include "menu/level_menu_form.h"

std::unique_ptr<platform::Form> prepareLevelMenu()
{
    ProgramProfile upcoming = programProfile();
    applyProfileStep2(upcoming);
    auto menu = std::make_unique<LevelMenuForm>(upcoming);
    platform::forms().prepare(menu.get());
    return menu;
}

void showLevelMenu(std::unique_ptr<platform::Form> prepared)
{
    if (auto *menu = qobject_cast<LevelMenuForm *>(prepared.get())) {
        // After a successful cast ownership moves to the typed pointer; otherwise prepared deletes
        // its form on return.
        prepared.release();
        platform::forms().show(std::unique_ptr<LevelMenuForm>(menu));
        return;
    }
    platform::forms().show<LevelMenuForm>();
}

void unloadLevelMenu()
{
    platform::forms().unload<LevelMenuForm>();
}
