"""What the scripts that time the program from outside share: the X display, looking at a strip
of the screen, keys and clicks through the XTest extension, and a program started on a clean
station. Nothing here needs a hook in the program."""

import contextlib
import ctypes
import os
import shutil
import signal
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
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
ZPixmap = 2
AllPlanes = 0xFFFFFFFF
XK_Down, XK_Return = 0xFF54, 0xFF0D

_xtst = None


def xtst():
    """libXtst, loaded on first use: the start-up script only looks at the screen."""
    global _xtst
    if _xtst is None:
        _xtst = ctypes.CDLL("libXtst.so.6")
        _xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        _xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                               ctypes.c_ulong]
        _xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return _xtst


def open_display():
    """The display of $DISPLAY and its root window."""
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    return display, x11.XDefaultRootWindow(display)


def grab(display, root, area):
    """The pixels of area (x, y, width, height), blue, green, red, pad each, and the bytes of a
    row; (None, 0) when the screen cannot be read."""
    x, y, w, h = area
    image = x11.XGetImage(display, root, x, y, w, h, AllPlanes, ZPixmap)
    if not image:
        return None, 0
    try:
        img = image.contents
        if img.bits_per_pixel != 32:
            sys.exit("the screen must have 24-bit colour")
        return ctypes.string_at(img.data, img.bytes_per_line * h), img.bytes_per_line
    finally:
        x11.XDestroyImage(image)


def dark_text_on_white(display, root, area, least_dark, row_step=1):
    """Mostly white, with at least least_dark dark pixels on the rows looked at."""
    data, stride = grab(display, root, area)
    if data is None:
        return False
    _, _, w, h = area
    # Counting white runs in C first keeps each look short while nothing is there yet.
    if data.count(b"\xff\xff\xff") < w * h // 2:
        return False
    dark = 0
    for row in range(0, h, row_step):
        line = data[row * stride: row * stride + 4 * w]
        dark += sum(1 for i in range(0, 4 * w, 4) if line[i] + line[i + 1] + line[i + 2] < 200)
    return dark > least_dark


def press(display, keysym):
    code = x11.XKeysymToKeycode(display, keysym)
    xtst().XTestFakeKeyEvent(display, code, 1, 0)
    xtst().XTestFakeKeyEvent(display, code, 0, 0)
    x11.XSync(display, 0)


def click(display, at):
    xtst().XTestFakeMotionEvent(display, -1, at[0], at[1], 0)
    xtst().XTestFakeButtonEvent(display, 1, True, 0)
    xtst().XTestFakeButtonEvent(display, 1, False, 0)
    x11.XFlush(display)


def wait_for(test, child, what, timeout=10):
    """The moment test() first holds; ends the script when the program ends or time runs out."""
    started = time.monotonic()
    while time.monotonic() - started < timeout:
        if test():
            return time.monotonic()
        if child.poll() is not None:
            sys.exit(f"the program ended with {child.returncode} before {what} showed")
        time.sleep(0.0005)
    sys.exit(f"no {what} within {timeout} s")


@contextlib.contextmanager
def started_program(program):
    """The program running on the display, stopped at the end. Stopped with SIGTERM it leaves
    its instance lock behind; a folder of its own for temporary files lets every start meet a
    clean station, as after a normal end."""
    scratch = tempfile.mkdtemp()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb", TMPDIR=scratch)
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield child
    finally:
        child.send_signal(signal.SIGTERM)
        child.wait()
        shutil.rmtree(scratch, ignore_errors=True)
