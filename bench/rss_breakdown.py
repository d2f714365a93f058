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


def group(name):
    """The kind of memory a mapping of smaps holds."""
    if name.endswith((".ttc", ".ttf", ".otf")):
        return "fonts"
    if ".so" in name:
        return "libraries"
    if name == "[heap]":
        return "heap"
    if name == "[anonymous]":
        return "other anonymous memory"
    if name.startswith("/memfd:"):
        return "shared images"
    return "other"


def print_breakdown(highest, largest=16):
    """The sampled sizes by kind, then the largest mappings, largest first."""
    groups = collections.Counter()
    for name, size in highest.items():
        groups[group(name)] += size
    for name, size in groups.most_common():
        print(f"{size / 1024:8.1f} MB  {name}")
    print("largest mappings:")
    for name, size in highest.most_common(largest):
        print(f"{size / 1024:8.1f} MB  {name}")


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
    print_breakdown(highest)

if __name__ == "__main__":
    main()
