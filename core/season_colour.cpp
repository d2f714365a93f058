/*
 * Picks one of four fixed colours by month; the result depends on the argument alone, with no
 * state kept.
 */
#include "core/season_colour.h"

unsigned seasonColour(int month)
{
    switch (month) {
    case 1:
    case 2:
        return 0xFF8000;
    case 3:
    case 4:
    case 5:
    case 12:
        return 0xC0FFC0;
    case 6:
    case 7:
    case 8:
        return 0x00C0C0;
    case 9:
    case 10:
    case 11:
        return 0xC04000;
    }
    return 0; // not a month: no season, black
}
