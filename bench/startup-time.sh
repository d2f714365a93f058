#!/usr/bin/env bash
# Time from launch to the student list's first paint, for the built demo installation:
#   bench/startup-time.sh [BUILD_DIR] [RUNS]
# Starts the program RUNS times (default 9, after one start that is not counted) on a
# 1024 x 768 Xvfb screen and prints each time and the median. The list is seen on the
# screen from outside (bench/first_paint.py), so the program runs exactly as installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-9}
program="$build/demo/kotowaza/kotowaza"
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }
exec xvfb-run -a -s "-screen 0 1024x768x24" python3 "$here/first_paint.py" "$program" "$runs"
