#!/usr/bin/env python3
"""Signs in once as bench/menu_paint.py does and shows what the program's resident memory was
made of at its highest, sampled from /proc/PID/smaps every few milliseconds from the start
until the level menu showed: the heap, other anonymous memory, the X server's shared image,
each font file and each library, largest first."""

import collections
import sys
import threading
import time

from first_paint import list_is_shown
from menu_paint import menu_is_shown, peak_kb
from rss_breakdown import print_breakdown, sample
from screen_probe import XK_Down, XK_Return, open_display, press, started_program, wait_for


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: menu_breakdown.py PROGRAM")
    display, root = open_display()
    with started_program(sys.argv[1]) as child:
        highest = collections.Counter()
        done = threading.Event()

        def watch():
            nonlocal highest
            while not done.is_set():
                try:
                    sizes = sample(child.pid)
                except (FileNotFoundError, ProcessLookupError):
                    return
                if sum(sizes.values()) > sum(highest.values()):
                    highest = sizes
                time.sleep(0.003)

        watcher = threading.Thread(target=watch)
        watcher.start()
        wait_for(lambda: list_is_shown(display, root), child, "the student list", 20)
        time.sleep(1.0)
        press(display, XK_Down)
        time.sleep(0.3)
        press(display, XK_Return)
        wait_for(lambda: menu_is_shown(display, root), child, "the level menu", 20)
        time.sleep(0.3)
        kb = peak_kb(child.pid)
        done.set()
        watcher.join()
    print(f"VmHWM {kb / 1024:.1f} MB; highest sampled resident size {sum(highest.values()) / 1024:.1f} MB:")
    print_breakdown(highest)

if __name__ == "__main__":
    main()
