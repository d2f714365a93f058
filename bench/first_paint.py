#!/usr/bin/env python3
"""Starts the program on the X display of $DISPLAY several times and prints how many
milliseconds each start took until the student list first showed its rows, then the median.

The list is seen from outside, on the screen: a strip at the top left of the list turns
into the list's white rows with dark text. The splash (teal) and the student list's wait
panel (the season colour) never look like that, so the program needs no hook of its own."""

import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
GOAL_MS = 250
ZPixmap = 2
AllPlanes = 0xFFFFFFFF

# The strip, in pixels of a 1024 x 768 screen: the list's second and third rows (the first is
# selected), left of where the splash shows its picture.
STRIP = (10, 220, 170, 60)


def list_is_shown(display, root):
    x, y, w, h = STRIP
    image = x11.XGetImage(display, root, x, y, w, h, AllPlanes, ZPixmap)
    if not image:
        return False
    try:
        img = image.contents
        if img.bits_per_pixel != 32:
            sys.exit("the screen must have 24-bit colour")
        data = ctypes.string_at(img.data, img.bytes_per_line * h)
    finally:
        x11.XDestroyImage(image)
    # Counting white runs in C first keeps each look short while the splash shows.
    if data.count(b"\xff\xff\xff") < w * h // 2:
        return False
    dark = 0
    for row in range(h):
        line = data[row * img.bytes_per_line: row * img.bytes_per_line + 4 * w]
        dark += sum(1 for i in range(0, 4 * w, 4) if line[i] + line[i + 1] + line[i + 2] < 200)
    return dark > 20


def one_start(program, display, root, timeout):
    # Stopped with SIGTERM, the program leaves its instance lock behind; a folder of its own
    # for temporary files lets every start meet a clean station, as after a normal end.
    scratch = tempfile.mkdtemp()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb", TMPDIR=scratch)
    started = time.monotonic()
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - started < timeout:
            if list_is_shown(display, root):
                return (time.monotonic() - started) * 1000
            if child.poll() is not None:
                sys.exit(f"the program ended with {child.returncode} before the list showed")
            time.sleep(0.001)
        sys.exit(f"no student list within {timeout} s")
    finally:
        child.send_signal(signal.SIGTERM)
        child.wait()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: first_paint.py PROGRAM RUNS")
    program, runs = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    root = x11.XDefaultRootWindow(display)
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
