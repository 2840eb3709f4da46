#!/usr/bin/env bash
# The whole check, as CI runs it on a fresh clone with no display and no sound card: installs
# what is missing, then builds and tests each configuration in turn:
#   gcc-debug    GCC, Debug (assertions on), the suite
#   gcc-release  GCC, Release, the suite and the benchmarks' build
#   sanitize     clang with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer: the
#                suite, the game processes it starts included, then the fuzzers' time budget
#   armhf        32-bit ARM (Debian armhf) cross-built, the suite run under qemu user mode
# Every configuration builds with warnings as errors and runs the kill test and the short soak;
# the long soak is left out everywhere by its label (run it with: ctest -L long).
# MUDHAUL_STAGES picks stages ("gcc-debug armhf"); MUDHAUL_JOBS the parallel jobs;
# MUDHAUL_CI_DIR where the builds go (default build-ci/); MUDHAUL_FUZZ_SECONDS each fuzzer's time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MUDHAUL_CI_DIR:-$root/build-ci}
jobs=${MUDHAUL_JOBS:-$(nproc)}
stages=${MUDHAUL_STAGES:-gcc-debug gcc-release sanitize armhf}
fuzz_seconds=${MUDHAUL_FUZZ_SECONDS:-60}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

started=$(date +%s)
say() { printf '\n== %s (%d s in)\n' "$*" $(($(date +%s) - started)); }

case " $stages " in
  *" armhf "*) "$root/scripts/install-deps.sh" --armhf ;;
  *) "$root/scripts/install-deps.sh" ;;
esac

# configure NAME [cmake options...], then build the named configuration.
configure() {
  local name=$1
  shift
  cmake -S "$root" -B "$out/$name" -G Ninja -DMUDHAUL_WERROR=ON "$@" >"$out/$name.configure.log" 2>&1 ||
    { cat "$out/$name.configure.log"; return 1; }
  cmake --build "$out/$name" -j "$jobs"
}

run_suite() {
  local name=$1
  shift
  ctest --test-dir "$out/$name" --output-on-failure -j "$jobs" --timeout 900 -LE long "$@"
}

mkdir -p "$out"
for stage in $stages; do
  case $stage in
    gcc-debug)
      say "GCC Debug"
      CXX=g++ configure gcc-debug -DCMAKE_BUILD_TYPE=Debug -DMUDHAUL_BENCH=OFF
      run_suite gcc-debug
      ;;
    gcc-release)
      say "GCC Release"
      CXX=g++ configure gcc-release -DCMAKE_BUILD_TYPE=Release
      run_suite gcc-release
      ;;
    sanitize)
      say "clang with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
      CXX=clang++ configure sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DMUDHAUL_SANITIZE=address,undefined -DMUDHAUL_FUZZ=ON -DMUDHAUL_BENCH=OFF -DMUDHAUL_WINDOW_MODULE=OFF
      # The window is linked in: LeakSanitizer misreads the thread-local storage of what dlopen
      # loads and crashes in its check at exit. Mesa's software GL driver keeps its own allocations until it is unloaded; loaded up front
      # it is never unloaded, so LeakSanitizer reports only what is ours.
      dri=/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so
      [ -e "$dri" ] || dri=""
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0 \
        LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LD_PRELOAD=${dri} run_suite sanitize
      say "fuzzers, ${fuzz_seconds} s each"
      "$root/scripts/fuzz.sh" "$out/sanitize" "$fuzz_seconds"
      ;;
    armhf)
      say "32-bit ARM (armhf) under qemu"
      configure armhf -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/armhf.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DMUDHAUL_BENCH=OFF
      # Clicks into a real X window wait on frames that software GL under qemu draws in seconds
      # each; every other test, the offscreen pictures included, runs.
      run_suite armhf -E '^Window(Click|Links)\.'
      ;;
    *)
      echo "test.sh: no stage $stage (stages: gcc-debug gcc-release sanitize armhf)" >&2
      exit 2
      ;;
  esac
done
say "all stages passed: $stages"
