#!/usr/bin/env bash
# Checks that the project builds as a subproject of another CMake build: configures an
# outer project that adds this one with add_subdirectory and builds the platform library
# together with an outer program that includes its headers. Not part of the test suite:
# it configures a second build tree. The outer build leaves the tests out, so it needs
# neither GoogleTest nor Google Benchmark. Extra options go to cmake (e.g. a compiler launcher).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
outer=$(mktemp -d)
trap 'rm -rf "$outer"' EXIT
cat >"$outer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(outer LANGUAGES CXX)
set(BUILD_TESTING OFF)
add_subdirectory("$root" kotowaza)
add_executable(outer main.cpp)
target_link_libraries(outer PRIVATE kotowaza_platform)
CMAKE
cat >"$outer/main.cpp" <<'CPP'
#include "platform/spaces.h"
int main() { return platform::trimSpaces(QStringLiteral(" 先生 ")) == QStringLiteral("先生") ? 0 : 1; }
CPP
cmake -S "$outer" -B "$outer/build" -G Ninja "$@" >/dev/null
cmake --build "$outer/build" --target outer -j "$(nproc)" >/dev/null
"$outer/build/outer"
echo "builds as a subproject"
