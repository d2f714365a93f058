#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the demo and the package need, when any is
# missing. The package step asks dpkg-dev (dpkg-shlibdeps) for its dependencies, which CPack
# finds with file.
set -euo pipefail
packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev libgl-dev libicu-dev libsdl2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk xvfb xauth libxtst6
    poppler-utils
    dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
