#pragma once

// What the code of a form uses: the layout of its controls in twips, design fonts and colours,
// the form manager that gives it its lifecycle, and yield() before a slow step.
#include "platform/form_layout.h"
#include "platform/form_manager.h"
#include "platform/yield.h"
