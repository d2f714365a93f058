#!/usr/bin/env python3
"""Starts the program on the X display of $DISPLAY (1024 x 768) several times and, in each run,
signs in as the teacher, opens the worksheet set-up, chooses mode 3 and clicks "印刷へ"; it
prints how many milliseconds passed from the click until the page's preview showed the
table, for the first "印刷へ" of the run and for a second one after "印刷中止", then the
medians.

Everything is done and seen from outside, as a teacher would: clicks go in through the XTest
extension and the preview is recognised on the screen, so the program needs no hook."""

import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from first_paint import list_is_shown, x11

xtst = ctypes.CDLL("libXtst.so.6")
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]

GOAL_MS = 150
ZPixmap = 2
AllPlanes = 0xFFFFFFFF

# Places on a 1024 x 768 screen (15 twips a pixel).
TEACHER_ROW = (60, 230)      # "先生" in the student list
OK_BUTTON = (967, 128)       # O.K.
PRINT_BUTTON = (512, 32)     # "印刷" on the level menu
MODE_3 = (310, 260)          # "問題二カ所" on the set-up
TO_PREVIEW = (844, 262)      # "印刷へ"
CLOSE_PAGE = (38, 155)       # "印刷中止"
# The lower rows of the preview's table. On the set-up this is the form's orange, with no text.
TABLE = (260, 540, 480, 170)


def pixels(display, root, area):
    x, y, w, h = area
    image = x11.XGetImage(display, root, x, y, w, h, AllPlanes, ZPixmap)
    if not image:
        return None, 0
    try:
        img = image.contents
        if img.bits_per_pixel != 32:
            sys.exit("the screen must have 24-bit colour")
        data = ctypes.string_at(img.data, img.bytes_per_line * h)
        return data, img.bytes_per_line
    finally:
        x11.XDestroyImage(image)


def table_is_shown(display, root):
    """White paper with the table's rules and texts on it."""
    data, stride = pixels(display, root, TABLE)
    if data is None:
        return False
    x, y, w, h = TABLE
    if data.count(b"\xff\xff\xff") < w * h // 2:
        return False
    dark = 0
    for row in range(0, h, 2):
        line = data[row * stride: row * stride + 4 * w]
        dark += sum(1 for i in range(0, 4 * w, 4) if line[i] + line[i + 1] + line[i + 2] < 200)
    return dark > 100


def setup_is_shown(display, root):
    """The set-up's orange where the preview would be."""
    data, _ = pixels(display, root, TABLE)
    return data is not None and data.count(b"\x80\xc0\xff") > TABLE[2] * TABLE[3] // 2


def click(display, at):
    xtst.XTestFakeMotionEvent(display, -1, at[0], at[1], 0)
    xtst.XTestFakeButtonEvent(display, 1, True, 0)
    xtst.XTestFakeButtonEvent(display, 1, False, 0)
    x11.XFlush(display)


def wait_for(test, display, root, child, what, timeout=10):
    started = time.monotonic()
    while time.monotonic() - started < timeout:
        if test(display, root):
            return time.monotonic()
        if child.poll() is not None:
            sys.exit(f"the program ended with {child.returncode} before {what}")
        time.sleep(0.001)
    sys.exit(f"no {what} within {timeout} s")


def one_run(program, display, root):
    scratch = tempfile.mkdtemp()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb", TMPDIR=scratch)
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(list_is_shown, display, root, child, "student list")
        time.sleep(0.3)
        click(display, TEACHER_ROW)
        time.sleep(0.2)
        click(display, OK_BUTTON)
        time.sleep(1.5)  # the level menu loads and paints
        click(display, PRINT_BUTTON)
        wait_for(setup_is_shown, display, root, child, "worksheet set-up")
        time.sleep(0.3)
        click(display, MODE_3)
        time.sleep(0.3)
        times = []
        for attempt in range(2):
            started = time.monotonic()
            click(display, TO_PREVIEW)
            painted = wait_for(table_is_shown, display, root, child, "preview")
            times.append((painted - started) * 1000)
            if attempt == 0:
                time.sleep(0.3)
                click(display, CLOSE_PAGE)
                wait_for(setup_is_shown, display, root, child, "set-up again")
                time.sleep(0.3)
        return times
    finally:
        child.send_signal(signal.SIGTERM)
        child.wait()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: preview_paint.py PROGRAM RUNS")
    program, runs = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    root = x11.XDefaultRootWindow(display)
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
