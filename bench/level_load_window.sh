#!/usr/bin/env bash
# Loading each of the fifty levels in the windowed game (Mesa's llvmpipe, offscreen EGL,
# 1280x720): from the start of the frame in which the level list asks for the level to its first
# frame on screen, as the game reports it under MUDHAUL_TIMING=1; then the same level replayed
# (its scene loaded again). Goal: at most 100 ms.
#
#   bench/level_load_window.sh      # MUDHAUL_BUILD_DIR picks the build (default: build/)
#   MUDHAUL_BENCH_SCENES="GamePlay3:stunt:0" bench/level_load_window.sh   # one scene (scene:list:clock)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MUDHAUL_BUILD_DIR:-$root/build}
game=$build/mudhaul
[[ -x $game ]] || { echo "level_load_window: build the game first ($game is missing)" >&2; exit 1; }
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MUDHAUL_TIMING=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

unlock() {  # every level of the list open
    case $1 in
        cargo) echo "pref int levels 10" ;;
        parking) for n in 1 2 3 4 5 6 7 8 9; do echo "pref int levels$n 1"; done ;;
        stunt) for n in 1 2 3 4 5 6 7 8 9; do echo "pref int levelss$n 1"; done ;;
    esac
}

printf '%-12s %5s %10s %10s\n' scene level "load ms" "replay ms"
worst=0
for entry in ${MUDHAUL_BENCH_SCENES:-GamePlay:cargo:0 GamePlay1:cargo:1 GamePlay2:parking:0 GamePlay22:parking:1 GamePlay3:stunt:0}; do
    IFS=: read -r scene list clock <<< "$entry"
    for level in 1 2 3 4 5 6 7 8 9 10; do
        button=Level$( ((level < 9)) && echo "0$level" || echo "$level")
        {
            echo "pref int Clock $clock"
            unlock "$list"
            echo "scene ModeSelection"
            echo "press $list"
            echo "frames 1"
            echo "press $button"
            [[ $list == cargo ]] || echo "press Button"
            echo "wait 6"
            echo "frames 2"
            echo "call Replay"
            echo "wait 3.5"
            echo "frames 2"
        } > "$work/script.txt"
        rm -rf "$work/data"
        "$game" --data-dir "$work/data" --size 1280x720 --script "$work/script.txt" > /dev/null 2> "$work/err.txt" || true
        mapfile -t times < <(sed -nE "s/^mudhaul: $scene loaded, first frame on screen after ([0-9.]+) ms/\1/p" "$work/err.txt")
        printf '%-12s %5s %10.1f %10.1f\n' "$scene" "$level" "${times[0]:-0}" "${times[1]:-0}"
        for t in "${times[@]}"; do worst=$(echo "if ($t > $worst) $t else $worst" | bc); done
    done
done
echo "slowest: $worst ms"
