"""The classroom session on a bare X display (no window manager, as the display manager starts
it): the program menu must cover the whole screen. Run under xvfb-run:
    kiosk_session_test.py SESSION_SCRIPT MENU_PROGRAM"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "bench"))
import screen_probe  # noqa: E402

# The menu's background, as the screen holds it: blue, green, red.
BACKGROUND = bytes([0xE0, 0xF4, 0xE8])


def main():
    session, menu = sys.argv[1], sys.argv[2]
    display, root = screen_probe.open_display()
    width = screen_probe.x11.XDisplayWidth(display, 0)
    height = screen_probe.x11.XDisplayHeight(display, 0)
    home = tempfile.mkdtemp()
    try:
        station = os.path.join(home, "kotowaza")
        os.makedirs(os.path.join(station, "起動"))
        shutil.copy(menu, os.path.join(station, "起動", "プログラムメニューc.exe"))
        env = dict(os.environ, HOME=home, TMPDIR=home, XDG_RUNTIME_DIR="", QT_QPA_PLATFORM="xcb")
        child = subprocess.Popen(["sh", session], env=env)
        corners = [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]

        def covered():
            for x, y in corners:
                pixel, _ = screen_probe.grab(display, root, (x, y, 1, 1))
                if pixel is None or pixel[:3] != BACKGROUND:
                    return False
            return True

        try:
            screen_probe.wait_for(covered, child, f"the menu over the whole {width}x{height} screen")
        finally:
            child.send_signal(signal.SIGTERM)
            child.wait()
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print(f"the menu covers the whole {width}x{height} screen")


screen_probe.x11.XDisplayWidth.argtypes = [screen_probe.ctypes.c_void_p, screen_probe.ctypes.c_int]
screen_probe.x11.XDisplayHeight.argtypes = [screen_probe.ctypes.c_void_p, screen_probe.ctypes.c_int]
main()
