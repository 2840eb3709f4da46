#!/usr/bin/env bash
# Configures and builds the game, its tests and benchmarks into build/ (or $MUDHAUL_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MUDHAUL_BUILD_DIR:-$root/build}
jobs=${MUDHAUL_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
