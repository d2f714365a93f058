/*
 * Holds the program's one shared sheet, created empty on first use.
 */
#include "print/worksheet_hand_off.h"

WorksheetHandOff &worksheetHandOff()
{
    static WorksheetHandOff sheet;
    return sheet;
}
