#!/usr/bin/env bash
# Time from "印刷へ" on the worksheet set-up to the page's preview painted, for the built demo
# installation:
#   bench/preview-time.sh [BUILD_DIR] [RUNS]
# Starts the program RUNS times (default 5) on a 1024 x 768 Xvfb screen, signs in as the
# teacher, opens the set-up in mode 3 and clicks "印刷へ" twice (the second time after
# "印刷中止"); prints each time and the medians. Clicks and the preview go through the screen
# from outside (bench/preview_paint.py), so the program runs exactly as installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-5}
program="$build/demo/kotowaza/kotowaza"
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }
exec xvfb-run -a -s "-screen 0 1024x768x24" python3 "$here/preview_paint.py" "$program" "$runs"
