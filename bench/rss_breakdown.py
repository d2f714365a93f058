#!/usr/bin/env python3
"""Runs a command and shows what its resident memory was made of at the highest of the
samples taken every 10 ms from /proc/PID/smaps: the heap, other anonymous memory (large
blocks and images), each font file and each library, largest first."""

import collections
import re
import subprocess
import sys
import time

MAPPING = re.compile(r"^[0-9a-f]+-[0-9a-f]+ ")


def sample(pid):
    sizes = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            if MAPPING.match(line):
                fields = line.split()
                name = fields[5] if len(fields) > 5 else "[anonymous]"
            elif line.startswith("Rss:"):
                sizes[name] += int(line.split()[1])
    return sizes


def main():
    child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    highest = collections.Counter()
    while child.poll() is None:
        try:
            sizes = sample(child.pid)
        except (FileNotFoundError, ProcessLookupError):
            break
        if sum(sizes.values()) > sum(highest.values()):
            highest = sizes
        time.sleep(0.01)
    print(f"highest sampled resident size: {sum(highest.values()) / 1024:.1f} MB")
    groups = collections.Counter()
    for name, kb in highest.items():
        if name.startswith("/usr/share/fonts/") or name.endswith((".ttc", ".ttf", ".otf")):
            groups["fonts"] += kb
        elif ".so" in name:
            groups["libraries"] += kb
        else:
            groups["other"] += kb
    for group, kb in groups.most_common():
        print(f"{kb / 1024:8.1f} MB  {group}")
    print("largest mappings:")
    for name, kb in highest.most_common(12):
        print(f"{kb / 1024:8.1f} MB  {name}")


if __name__ == "__main__":
    main()
