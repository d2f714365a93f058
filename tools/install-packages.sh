#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the demo and the package need, when any is
# missing. The package step asks dpkg-dev (dpkg-shlibdeps) for its dependencies, which CPack
# finds with file. The printing test runs a private print spooler with a PDF printer.
# kotowaza-data's translation is compiled with lrelease (qt6-l10n-tools), found through the
# CMake package Qt6LinguistTools (qt6-tools-dev).
set -euo pipefail
packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev libgl-dev libicu-dev libsdl2-dev
    qt6-tools-dev qt6-l10n-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk xvfb xauth libxtst6 python3
    poppler-utils
    cups cups-client printer-driver-cups-pdf
    dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    if ((EUID != 0)); then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root (sudo bash $0), or run this script as root." >&2
        exit 2
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
