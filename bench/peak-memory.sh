#!/usr/bin/env bash
# Peak memory with the level menu shown at the largest class:
#   bench/peak-memory.sh [BUILD_DIR] [--breakdown]
# Runs one sign-in of BM_SignInToMenu (the student list with 2000 students, O.K., the level
# menu of 24 levels painted) three times under /usr/bin/time and prints the peak resident
# set size of each run and the median; the goal is at most 64 MB. With --breakdown it also
# shows what the resident memory was made of at its highest (heap, other anonymous memory,
# fonts, libraries), sampled from /proc.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build
breakdown=no
for arg in "$@"; do
    case $arg in
    --breakdown) breakdown=yes ;;
    *) build=$arg ;;
    esac
done
bench="$build/bench/kotowaza_bench"
[ -x "$bench" ] || { echo "no benchmark binary at $bench; build first" >&2; exit 1; }
# One iteration: the menu is shown once, as after a real sign-in.
run=("$bench" '--benchmark_filter=^BM_SignInToMenu$' --benchmark_min_time=0)
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

peaks=()
for _ in 1 2 3; do
    kb=$(/usr/bin/time -f %M "${run[@]}" 2>&1 >/dev/null | tail -n 1)
    peaks+=("$kb")
    awk -v kb="$kb" 'BEGIN { printf "%.1f MB\n", kb / 1024 }'
done
median=$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n 2p)
awk -v kb="$median" 'BEGIN { printf "median peak: %.1f MB (goal: at most 64 MB, %s)\n", kb / 1024,
                             kb <= 64 * 1024 ? "met" : "NOT MET" }'
if [ $breakdown = yes ]; then python3 "$here/rss_breakdown.py" "${run[@]}"; fi
