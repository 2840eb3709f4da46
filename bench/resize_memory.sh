#!/usr/bin/env bash
# Memory of a level across window resizes: a cargo level at 1280x720 in a real X window (an Xvfb
# of its own), its resident memory read from /proc, then RESIZES sizes from 320x180 to 1600x900
# (xdotool, two frames each, as a drag sends them), then back to 1280x720 for two seconds.
# Goal: back at 1280x720 the level stays within 5 MB of its first figure.
#
#   bench/resize_memory.sh                 # MUDHAUL_BUILD_DIR picks the build (default: build/)
#   MUDHAUL_RESIZES=100 bench/resize_memory.sh
#   MUDHAUL_RENDER_SCALE=0.5 bench/resize_memory.sh   # a fixed render scale (default: the game's own)
# It prints where the resident memory is at each end (the heap, other private memory, and the
# X shared-memory images Mesa's software GL shows the frames with), and exits 1 when the goal is
# missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MUDHAUL_BUILD_DIR:-$root/build}
game=$build/mudhaul
resizes=${MUDHAUL_RESIZES:-400}
scale=()
[[ -n ${MUDHAUL_RENDER_SCALE:-} ]] && scale=(--render-scale "$MUDHAUL_RENDER_SCALE")
[[ -x $game ]] || { echo "resize_memory: build the game first ($game is missing)" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "resize_memory: needs $tool" >&2; exit 1; }
done

work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number once it listens.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
read -r -t 10 number < "$work/display" || { echo "resize_memory: Xvfb did not start" >&2; exit 1; }
display=":$number"
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

coproc GAME { exec "$game" --data-dir "$work/data" --size 1280x720 "${scale[@]}" --script - 2> /dev/null; }
pid=$GAME_PID
# Sends one runner line and waits for the dump after it, so the frames have run.
run() {
    printf '%s\ndump\n' "$1" >&"${GAME[1]}"
    local line
    while IFS= read -r line <&"${GAME[0]}"; do
        [[ $line == '{"dump"'* || $line == '{"error"'* ]] && return 0
    done
    echo "resize_memory: the game stopped" >&2
    exit 1
}
resident_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"; }
peak_mb() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"; }
# Resident MB by kind of mapping: "heap H, other private P, X images X".
shares() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { kind = ($6 == "[heap]") ? "heap" : ($6 ~ /^\/SYSV/) ? "shm" : ($6 == "") ? "anon" : "file"; next }
         /^Rss:/ { kb[kind] += $2 }
         END { printf "heap %.1f, other private %.1f, X images %.1f MB", kb["heap"] / 1024, kb["anon"] / 1024, kb["shm"] / 1024 }' \
        "/proc/$pid/smaps"
}

for line in "scene ModeSelection" "press cargo" "press Level01" "wait 6" "frames 120"; do run "$line"; done
first=$(resident_mb)
window=$(xdotool search --sync --name '^Mudhaul$' | head -n 1)
echo "Mudhaul resize memory: cargo level 1, $resizes resizes, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
echo "first figure at 1280x720: $first MB ($(shares))"
RANDOM=1
for ((i = 1; i <= resizes; i++)); do
    xdotool windowsize "$window" $((320 + RANDOM % 1281)) $((180 + RANDOM % 721))
    run "frames 2"
    ((i % 100 == 0)) && echo "after $i resizes: $(resident_mb) MB (mid-drag)"
done
xdotool windowsize "$window" 1280 720
run "frames 120"
last=$(resident_mb)
echo "back at 1280x720: $last MB (peak of the run $(peak_mb) MB; $(shares))"
verdict=$(awk -v a="$first" -v b="$last" 'BEGIN {
    d = b - a; printf "growth %.1f MB: %s (goal: at most 5 MB)", d, (d <= 5 ? "ok" : "MISSED") }')
echo "$verdict"
printf 'frames 1\n' >&"${GAME[1]}"
exec {GAME[1]}>&-
wait "$pid" || true
[[ $verdict != *MISSED* ]]
