#!/usr/bin/env bash
# Triangles in view from the truck's camera in every level (goal: at most 150,000), at 1280x720 in
# the offscreen window: each of the 30 levels is loaded, its camera settles, the built-in driver
# drives for a few seconds, and the most triangles drawn in one frame is read from the game's
# MUDHAUL_TIMING report. Prints each level's figure, each mode's worst and the overall worst.
#
#   bench/triangles_in_view.sh        # MUDHAUL_BUILD_DIR picks the build (default: build/)
#   MUDHAUL_BENCH_MODES="parking stunt" bench/triangles_in_view.sh     # some modes only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MUDHAUL_BUILD_DIR:-$root/build}
game=$build/mudhaul
drive=${MUDHAUL_BENCH_DRIVE:-8}
modes=${MUDHAUL_BENCH_MODES:-cargo parking stunt}
[[ -x $game ]] || { echo "triangles_in_view: build the game first ($game is missing)" >&2; exit 1; }
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MUDHAUL_TIMING=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The saved progress that opens every level of a list.
unlock_all() {
    case $1 in
        LevelSelection) echo "pref int levels 10" ;;
        *) local key=levels n
           [[ $1 == LevelSelection3 ]] && key=levelss
           for n in 1 2 3 4 5 6 7 8 9; do echo "pref int $key$n 1"; done ;;
    esac
}

# Prints the most triangles drawn in a frame of level N of the untimed SCENE, reached from LIST.
level_triangles() {
    local scene=$1 list=$2 n=$3 control="" button
    [[ $scene == GamePlay ]] || control="press Button"
    button=Level$( (( n < 9 )) && echo 0)$n  # Level01 ... Level08, Level9, Level10
    { echo "pref int Clock 0"; unlock_all "$list"
      printf 'scene %s\nframes 1\npress %s\n%s\nwait 5.1\nautopilot %s\n' "$list" "$button" "$control" "$drive"
    } > "$work/script.txt"
    rm -rf "$work/data"
    "$game" --data-dir "$work/data" --size 1280x720 --render-scale 1 --script "$work/script.txt" \
        > /dev/null 2> "$work/err.txt" || true
    local count
    count=$(grep -E "frames in $scene, median" "$work/err.txt" | sed -nE 's/.*at most ([0-9]+) triangles.*/\1/p' | tail -n 1) || true
    if [[ ! $count =~ ^[0-9]+$ ]] || (( count == 0 )); then
        echo "triangles_in_view: $scene level $n gave no triangle figure (${count:-none}); the game said:" >&2
        grep -v '^ALSA\|XDG_RUNTIME' "$work/err.txt" >&2 || true
        exit 1
    fi
    echo "$count"
}

worst_all=0 worst_name=""
for mode in "cargo LevelSelection GamePlay" "parking LevelSelection2 GamePlay2" "stunt LevelSelection3 GamePlay3"; do
    read -r name list scene <<< "$mode"
    [[ " $modes " == *" $name "* ]] || continue
    worst=0 worst_level=0
    for n in 1 2 3 4 5 6 7 8 9 10; do
        count=$(level_triangles "$scene" "$list" "$n")
        printf '%-8s level %2d  %8d triangles\n' "$name" "$n" "$count"
        if (( count > worst )); then worst=$count worst_level=$n; fi
    done
    printf '%-8s worst: level %d, %d triangles\n' "$name" "$worst_level" "$worst"
    if (( worst > worst_all )); then worst_all=$worst worst_name="$name level $worst_level"; fi
done
printf 'worst of all: %s, %d triangles (goal: at most 150000)\n' "$worst_name" "$worst_all"
(( worst_all > 0 && worst_all <= 150000 ))
