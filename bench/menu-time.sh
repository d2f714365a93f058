#!/usr/bin/env bash
# The program itself at the largest class, from Return on a student to the level menu:
#   bench/menu-time.sh [BUILD_DIR] [RUNS] [--breakdown]
# Copies the built demo installation, makes its class the largest (2000 listed students,
# 20000 attempts), then starts the program RUNS times (default 7, after one start that is not
# counted) on a 1024 x 768 Xvfb screen, signs in from outside with the keyboard and prints the
# time until the menu showed and the program's peak memory (VmHWM) then, and their medians.
# With --breakdown one more sign-in shows what the resident memory was made of at its highest
# (bench/menu_breakdown.py).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
breakdown=no
args=()
for arg in "$@"; do
    case $arg in
    --breakdown) breakdown=yes ;;
    *) args+=("$arg") ;;
    esac
done
build=${args[0]:-$here/../build}
runs=${args[1]:-7}
[ -x "$build/demo/kotowaza/kotowaza" ] || { echo "no program in $build/demo; build first" >&2; exit 1; }
[ -x "$build/bench/kotowaza-full-class" ] || { echo "no $build/bench/kotowaza-full-class; build first" >&2; exit 1; }
class=$(mktemp -d)
trap 'rm -rf "$class"' EXIT
cp -r "$build/demo/." "$class/"
"$build/bench/kotowaza-full-class" "$class/kotowaza"
xvfb-run -a -s "-screen 0 1024x768x24" python3 "$here/menu_paint.py" "$class/kotowaza/kotowaza" "$runs"
if [ $breakdown = yes ]; then
    xvfb-run -a -s "-screen 0 1024x768x24" python3 "$here/menu_breakdown.py" "$class/kotowaza/kotowaza"
fi
