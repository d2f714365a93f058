#!/usr/bin/env bash
# Builds the program and its demo installation, then starts it full screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-packages.sh"
bash "$root/tools/build.sh" "$root/build"
program="$root/build/demo/kotowaza/kotowaza"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
else
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$program"
fi
