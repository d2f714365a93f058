#!/usr/bin/env python3
"""Starts the program on the X display of $DISPLAY several times, signs in from outside as a
student does (Down to the first name, then Return) and prints how many milliseconds passed
from the Return until the level menu showed its columns, and the program's peak resident
size (VmHWM) at that moment; then the medians.

The menu is seen on the screen: its level numbers sit in dark blue cells along the top of the
columns, a colour the student list and the wait panels never show."""

import re
import statistics
import sys
import time

from first_paint import list_is_shown
from screen_probe import XK_Down, XK_Return, grab, open_display, press, started_program, wait_for

GOAL_MS, GOAL_MB = 30, 56

# The row of level numbers on a 1024 x 768 screen, and their colour (red, green, blue).
NUMBERS = (0, 118, 1024, 24)
NUMBER_BLUE = (0x00, 0x33, 0x99)


def menu_is_shown(display, root):
    data, _ = grab(display, root, NUMBERS)
    red, green, blue = NUMBER_BLUE
    return data is not None and data.count(bytes((blue, green, red))) > 200


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"^VmHWM:\s+(\d+) kB", status.read(), re.M).group(1))


def one_sign_in(program, display, root):
    with started_program(program) as child:
        wait_for(lambda: list_is_shown(display, root), child, "the student list", 20)
        time.sleep(1.0)  # the student reads the list; the program has settled
        press(display, XK_Down)
        time.sleep(0.3)
        press(display, XK_Return)
        returned = time.monotonic()
        shown = wait_for(lambda: menu_is_shown(display, root), child, "the level menu", 20)
        return (shown - returned) * 1000, peak_kb(child.pid)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: menu_paint.py PROGRAM RUNS")
    program, runs = sys.argv[1], int(sys.argv[2])
    display, root = open_display()
    one_sign_in(program, display, root)  # fills the file caches; not counted
    times, peaks = [], []
    for _ in range(runs):
        ms, kb = one_sign_in(program, display, root)
        times.append(ms)
        peaks.append(kb)
        print(f"{ms:.0f} ms, peak {kb / 1024:.1f} MB", flush=True)
    ms, mb = statistics.median(times), statistics.median(peaks) / 1024
    print(f"median of {runs}: {ms:.0f} ms from Return to the level menu "
          f"(goal: at most {GOAL_MS} ms, {'met' if ms <= GOAL_MS else 'NOT MET'}); "
          f"peak {mb:.1f} MB with the menu shown (goal: at most {GOAL_MB} MB, "
          f"{'met' if mb <= GOAL_MB else 'NOT MET'})")


if __name__ == "__main__":
    main()
