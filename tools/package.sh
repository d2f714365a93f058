#!/usr/bin/env bash
# Builds the Debian package: installs what is missing, builds into build/ and writes
# build/package/kotowaza_<version>_<architecture>.deb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-packages.sh"
bash "$root/tools/build.sh" "$root/build" "$@"
cd "$root/build"
cpack -G DEB >/dev/null
ls "$root"/build/package/*.deb
