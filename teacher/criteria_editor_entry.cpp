/*
 * Puts the criteria editor on screen through the shared form registry.
 */
#include "teacher/criteria_editor_entry.h"

#include "teacher/criteria_editor_form.h"

void showCriteriaEditor()
{
    platform::forms().show<CriteriaEditorForm>();
}
