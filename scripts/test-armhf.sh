#!/usr/bin/env bash
# Cross-builds the game and its whole suite for 32-bit ARM (Debian armhf) and runs it under qemu
# user mode through ctest, installing the cross compilers, qemu and the :armhf libraries first.
set -euo pipefail
MUDHAUL_STAGES=armhf exec "$(dirname "$0")/test.sh"
