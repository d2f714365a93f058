#pragma once

#include "print/worksheet_hand_off.h"

class PrintCanvas;

// The worksheet as a ruled table on the canvas: a row per question under a row of headings,
// a column per column of the sheet, each cell's text fitted to its row on its own.
void tableLayout(PrintCanvas &canvas, const WorksheetHandOff &sheet);
