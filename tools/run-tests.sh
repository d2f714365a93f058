#!/usr/bin/env bash
# Builds and runs every test. With --sanitize, in a separate build with AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-packages.sh"
build="$root/build"
options=(-DKOTOWAZA_WARNINGS_AS_ERRORS=ON)
if [ "${1:-}" = "--sanitize" ]; then
    build="$root/build-sanitize"
    options+=(-DKOTOWAZA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
bash "$root/tools/build.sh" "$build" "${options[@]}"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure -j "$(nproc)"
