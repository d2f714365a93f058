#!/usr/bin/env python3
"""Starts the program on the X display of $DISPLAY several times and prints how many
milliseconds each start took until the student list first showed its rows, then the median.

The list is seen from outside, on the screen: a strip at the top left of the list turns
into the list's white rows with dark text. The splash (teal) and the student list's wait
panel (the season colour) never look like that, so the program needs no hook of its own."""

import statistics
import sys
import time

from screen_probe import dark_text_on_white, open_display, started_program, wait_for

GOAL_MS = 250

# The strip, in pixels of a 1024 x 768 screen: the list's second and third rows (the first is
# selected), left of where the splash shows its picture.
STRIP = (10, 220, 170, 60)


def list_is_shown(display, root):
    return dark_text_on_white(display, root, STRIP, 20)


def one_start(program, display, root, timeout):
    started = time.monotonic()
    with started_program(program) as child:
        shown = wait_for(lambda: list_is_shown(display, root), child, "the student list", timeout)
        return (shown - started) * 1000


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: first_paint.py PROGRAM RUNS")
    program, runs = sys.argv[1], int(sys.argv[2])
    display, root = open_display()
    one_start(program, display, root, 10)  # fills the file caches; not counted
    times = []
    for _ in range(runs):
        times.append(one_start(program, display, root, 10))
        print(f"{times[-1]:.0f} ms", flush=True)
    median = statistics.median(times)
    verdict = "met" if median <= GOAL_MS else "NOT MET"
    print(f"median of {runs}: {median:.0f} ms to the student list (goal: at most {GOAL_MS} ms, {verdict})")


if __name__ == "__main__":
    main()
