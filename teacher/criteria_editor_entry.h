#pragma once

// Shows the criteria editor as the working screen. The screen it replaces stays loaded;
// the caller unloads it. Leaving the editor shows the level menu, loaded afresh.
void showCriteriaEditor();
