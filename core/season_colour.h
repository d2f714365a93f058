#pragma once

// The colour of the season of a month (1..12) as 0xRRGGBB, chosen once at startup.
unsigned seasonColour(int month);
