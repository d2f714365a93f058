#!/usr/bin/env python3
"""Starts the program on the X display of $DISPLAY several times, signs in from outside as a
student does (Down to the first name, then Return) and prints how many milliseconds passed
from the Return until the level menu showed its columns, and the program's peak resident
size (VmHWM) at that moment; then the medians.

The menu is seen on the screen: its level numbers sit in dark blue cells along the top of the
columns, a colour the student list and the wait panels never show."""

import ctypes
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from first_paint import list_is_shown, x11, XImage, AllPlanes, ZPixmap

xtst = ctypes.CDLL("libXtst.so.6")
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
XK_Down, XK_Return = 0xFF54, 0xFF0D
GOAL_MS, GOAL_MB = 30, 56

# The row of level numbers on a 1024 x 768 screen, and their colour (red, green, blue).
NUMBERS = (0, 118, 1024, 24)
NUMBER_BLUE = (0x00, 0x33, 0x99)


def menu_is_shown(display, root):
    x, y, w, h = NUMBERS
    image = x11.XGetImage(display, root, x, y, w, h, AllPlanes, ZPixmap)
    if not image:
        return False
    try:
        img = image.contents
        data = ctypes.string_at(img.data, img.bytes_per_line * h)
    finally:
        x11.XDestroyImage(image)
    red, green, blue = NUMBER_BLUE
    return data.count(bytes((blue, green, red))) > 200  # pixels are stored blue, green, red, pad


def press(display, keysym):
    code = x11.XKeysymToKeycode(display, keysym)
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XSync(display, 0)


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"^VmHWM:\s+(\d+) kB", status.read(), re.M).group(1))


def wait_for(test, child, timeout, what):
    started = time.monotonic()
    while time.monotonic() - started < timeout:
        if test():
            return time.monotonic()
        if child.poll() is not None:
            sys.exit(f"the program ended with {child.returncode} before {what} showed")
        time.sleep(0.0005)
    sys.exit(f"no {what} within {timeout} s")


def one_sign_in(program, display, root):
    scratch = tempfile.mkdtemp()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb", TMPDIR=scratch)
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: list_is_shown(display, root), child, 20, "the student list")
        time.sleep(1.0)  # the student reads the list; the program has settled
        press(display, XK_Down)
        time.sleep(0.3)
        press(display, XK_Return)
        returned = time.monotonic()
        shown = wait_for(lambda: menu_is_shown(display, root), child, 20, "the level menu")
        return (shown - returned) * 1000, peak_kb(child.pid)
    finally:
        child.send_signal(signal.SIGTERM)
        child.wait()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: menu_paint.py PROGRAM RUNS")
    program, runs = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    root = x11.XDefaultRootWindow(display)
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
