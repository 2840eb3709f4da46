#!/usr/bin/env bash
# How fast the headless runner plays a level as a whole process: cargo level 1 from the mode
# selection, through its loading panel, driven to its goal by the built-in driver, timed by
# perf stat (CPU time, every run from a fresh data folder). Goal: at least 500x real time.
#
#   taskset -c 10 bench/headless_level.sh   # one pinned core
#   MUDHAUL_BUILD_DIR=build-release MUDHAUL_RUNS=10 bench/headless_level.sh
#   MUDHAUL_COUNT=instructions bench/headless_level.sh   # one run under callgrind, any core
# The CPU time moves with the machine's load; the instruction count does not, so builds can be
# compared on a busy machine by it (it leaves out cache misses and the loader's page faults).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MUDHAUL_BUILD_DIR:-$root/build-release}
game=$build/mudhaul
runs=${MUDHAUL_RUNS:-10}
[[ -x $game ]] || { echo "headless_level: build the game first ($game is missing)" >&2; exit 1; }
command -v perf > /dev/null || { echo "headless_level: needs perf (Debian package linux-perf)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'scene ModeSelection\npress cargo\npress Level01\nwait 6\nautopilot 200\ndump\n' > "$work/level.txt"
# One run first for the game time and the outcome.
"$game" --headless --data-dir "$work/data" --script "$work/level.txt" > "$work/out.txt"
frames=$(tail -n 1 "$work/out.txt" | jq '.dump.frame')
completed=$(tail -n 1 "$work/out.txt" | jq '.dump.statics.GamePlay.iscompleted')
[[ $completed == true ]] || { echo "headless_level: the driver did not complete the level" >&2; exit 1; }
echo "Mudhaul headless level: cargo level 1 driven to its goal, $frames frames, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
if [[ ${MUDHAUL_COUNT:-} == instructions ]]; then
    command -v valgrind > /dev/null || { echo "headless_level: counting needs valgrind (Debian package valgrind)" >&2; exit 1; }
    rm -rf "$work/data"
    valgrind --tool=callgrind --callgrind-out-file="$work/calls" "$game" --headless --data-dir "$work/data" \
        --script "$work/level.txt" > /dev/null 2> "$work/valgrind.txt"
    instructions=$(callgrind_annotate "$work/calls" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    awk -v n="$instructions" -v frames="$frames" 'BEGIN {
        printf "instructions: %.1f M for the whole process, %.0f k a frame\n", n / 1e6, n / frames / 1e3 }'
    exit 0
fi
for ((i = 1; i <= runs; i++)); do
    rm -rf "$work/data"
    perf stat -x, -e task-clock "$game" --headless --data-dir "$work/data" --script "$work/level.txt" \
        2>&1 > /dev/null | awk -F, '/task-clock/ {print $1}'
done | sort -n | awk -v frames="$frames" '
    { ms[NR] = $1 }
    END {
        median = (NR % 2) ? ms[(NR + 1) / 2] : (ms[NR / 2] + ms[NR / 2 + 1]) / 2
        game = frames / 60
        printf "CPU time: median %.1f ms (%.1f-%.1f over %d runs)\n", median, ms[1], ms[NR], NR
        printf "game time %.1f s: %.0fx real time (%.0f-%.0fx): %s (goal: at least 500x)\n", game, game * 1000 / median,
               game * 1000 / ms[NR], game * 1000 / ms[1], (game * 1000 / median >= 500 ? "ok" : "MISSED")
        exit (game * 1000 / median >= 500 ? 0 : 1) }'
