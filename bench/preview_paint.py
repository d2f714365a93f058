#!/usr/bin/env python3
"""Starts the program on the X display of $DISPLAY (1024 x 768) several times and, in each run,
signs in as the teacher, opens the worksheet set-up, chooses mode 3 and clicks "印刷へ"; it
prints how many milliseconds passed from the click until the page's preview showed the
table, for the first "印刷へ" of the run and for a second one after "印刷中止", then the
medians.

Everything is done and seen from outside, as a teacher would: clicks go in through the XTest
extension and the preview is recognised on the screen, so the program needs no hook."""

import statistics
import sys
import time

from first_paint import list_is_shown
from screen_probe import click, dark_text_on_white, grab, open_display, started_program, wait_for

GOAL_MS = 150

# Places on a 1024 x 768 screen (15 twips a pixel).
TEACHER_ROW = (60, 230)      # "先生" in the student list
OK_BUTTON = (967, 128)       # O.K.
PRINT_BUTTON = (512, 32)     # "印刷" on the level menu
MODE_3 = (310, 260)          # "問題二カ所" on the set-up
TO_PREVIEW = (844, 262)      # "印刷へ"
CLOSE_PAGE = (38, 155)       # "印刷中止"
# The lower rows of the preview's table. On the set-up this is the form's orange, with no text.
TABLE = (260, 540, 480, 170)


def table_is_shown(display, root):
    """White paper with the table's rules and texts on it."""
    return dark_text_on_white(display, root, TABLE, 100, row_step=2)


def setup_is_shown(display, root):
    """The set-up's orange where the preview would be."""
    data, _ = grab(display, root, TABLE)
    return data is not None and data.count(b"\x80\xc0\xff") > TABLE[2] * TABLE[3] // 2


def one_run(program, display, root):
    def shown(test):
        return lambda: test(display, root)

    with started_program(program) as child:
        wait_for(shown(list_is_shown), child, "student list")
        time.sleep(0.3)
        click(display, TEACHER_ROW)
        time.sleep(0.2)
        click(display, OK_BUTTON)
        time.sleep(1.5)  # the level menu loads and paints
        click(display, PRINT_BUTTON)
        wait_for(shown(setup_is_shown), child, "worksheet set-up")
        time.sleep(0.3)
        click(display, MODE_3)
        time.sleep(0.3)
        times = []
        for attempt in range(2):
            started = time.monotonic()
            click(display, TO_PREVIEW)
            painted = wait_for(shown(table_is_shown), child, "preview")
            times.append((painted - started) * 1000)
            if attempt == 0:
                time.sleep(0.3)
                click(display, CLOSE_PAGE)
                wait_for(shown(setup_is_shown), child, "set-up again")
                time.sleep(0.3)
        return times


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: preview_paint.py PROGRAM RUNS")
    program, runs = sys.argv[1], int(sys.argv[2])
    display, root = open_display()
    firsts, seconds = [], []
    for _ in range(runs):
        first, second = one_run(program, display, root)
        firsts.append(first)
        seconds.append(second)
        print(f"{first:.0f} ms, again {second:.0f} ms", flush=True)
    for label, times in (("first", firsts), ("again", seconds)):
        median = statistics.median(times)
        verdict = "met" if median <= GOAL_MS else "NOT MET"
        print(f"median of {runs} ({label}): {median:.0f} ms from 印刷へ to the preview "
              f"(goal: at most {GOAL_MS} ms, {verdict})")


if __name__ == "__main__":
    main()
