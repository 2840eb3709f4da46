#!/usr/bin/env bash
# The windowed game's speed and size under Mesa's llvmpipe at 1280x720 (offscreen, EGL):
#   - the median frame rate in every menu and every level scene as a player gets it, with the
#     game's defaults (--render-scale auto: the 3D scene drawn at down to half resolution while
#     frames miss 60 fps), with llvmpipe's default threads and with LP_NUM_THREADS=2 (goals: 60 and
#     30 frames per second), and the render scale the game settled at; for information, the same
#     at full resolution (MUDHAUL_BENCH_FULL=0 leaves those runs out); in a level the built-in
#     driver drives the truck along its course the whole time, and the bench checks it did (how
#     far it went, and that it stayed on the course);
#   - a cold level load: from the start of the frame that loads the level to its first frame on
#     screen (goal: 100 ms on two threads, auto scale);
#   - process start to the first frame on screen (goal: 300 ms), whole-process from outside with
#     farm-bench when it is on PATH, and as the game itself measures it from main();
#   - the peak resident memory while a level plays (goal: 170 MB, the budget the modelled world was given).
# Each frame waits for the GPU (MUDHAUL_TIMING=1), so a frame's time is what it takes to show it.
#
#   bench/window_bench.sh            # MUDHAUL_BUILD_DIR picks the build (default: build/)
#   MUDHAUL_BENCH_FRAMES=300 bench/window_bench.sh
#   MUDHAUL_BENCH_LEVEL=7 bench/window_bench.sh      # another level of each mode (default: 1)
#   MUDHAUL_BENCH_RUNS=5 bench/window_bench.sh       # runs of each figure (default 3): median (lowest-highest)
#   MUDHAUL_BENCH_STARTUP=0 bench/window_bench.sh    # without the start-up figures
#   MUDHAUL_BENCH_FULL=0 bench/window_bench.sh       # without the full-resolution runs
#   MUDHAUL_BENCH_SCENES="GamePlay GamePlay3" MUDHAUL_BENCH_MENUS="" bench/window_bench.sh
# A level scene may name its level and weather: "GamePlay:10" is cargo level 10 (the course with
# the most triangles in view), "GamePlay3:9" stunt level 9, "GamePlay:1:night-rain" cargo level 1
# at night in full rain, driven from the middle of its ford so that all four wheels spray as it
# leaves the water.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MUDHAUL_BUILD_DIR:-$root/build}
game=$build/mudhaul
frames=${MUDHAUL_BENCH_FRAMES:-600}
runs=${MUDHAUL_BENCH_RUNS:-3}
full=${MUDHAUL_BENCH_FULL:-1}
level=${MUDHAUL_BENCH_LEVEL:-1}
levels=${MUDHAUL_BENCH_SCENES-GamePlay GamePlay1 GamePlay2 GamePlay22 GamePlay3 GamePlay:10 GamePlay:1:night-rain}
menus=${MUDHAUL_BENCH_MENUS-MainMenu ModeSelection LevelSelection LevelSelection2 LevelSelection3}
size=1280x720
[[ -x $game ]] || { echo "window_bench: build the game first ($game is missing)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "window_bench: needs /usr/bin/time (Debian package 'time')" >&2; exit 1; }

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MUDHAUL_TIMING=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A script that goes from the mode selection to the level of SCENE[:LEVEL[:night-rain]] ($level
# unless it names one) and has the built-in driver drive it for $frames frames (or until it
# reaches the goal), with the truck's state before and after.
level_script() {
    local clock=0 list control="" scene number weather setup=""
    IFS=: read -r scene number weather <<< "$1"
    number=${number:-$level}
    [[ $weather == night-rain ]] && setup=$'weather night-rain\nteleport ford\n'
    case $scene in
        GamePlay) list=cargo ;;
        GamePlay1) list=cargo clock=1 ;;
        GamePlay2) list=parking control="press Button" ;;
        GamePlay22) list=parking clock=1 control="press Button" ;;
        GamePlay3) list=stunt control="press Button" ;;
        *) # a menu: shown for $frames frames
           printf 'scene %s\nframes %s\n' "$1" "$frames"; return ;;
    esac
    # Every level of the list open, as after winning them all: cargo saves how many are open,
    # parking and stunt a flag a level.
    case $list in
        cargo) echo "pref int levels 10" ;;
        parking) for n in $(seq 9); do echo "pref int levels$n 1"; done ;;
        stunt) for n in $(seq 9); do echo "pref int levelss$n 1"; done ;;
    esac
    # The buttons are Level01 ... Level08, Level9 and Level10. A list takes its locks off the levels
    # won in its first frame's update, so one frame is played before a level is chosen.
    printf 'pref int Clock %s\nscene ModeSelection\npress %s\nframes 1\npress Level%s\n%s\nwait 6\n%sdump\nautopilot %s\ndump\n' \
        "$clock" "$list" "$( ((number < 9)) && echo 0)$number" "$control" "$setup" \
        "$(awk -v f="$frames" 'BEGIN { printf "%.2f", f / 60 }')"
}

# How the truck was driven, from the two dumps: "METRES" gone, or "fell" when it ended far below
# where it started, or "-" in a menu.
driven() {
    jq -rs '[.[] | select(.dump) | .dump.truck.pos // empty] |
            if length < 2 then "-"
            elif (.[1][1] < .[0][1] - 15) then "fell"
            else ((.[1][0] - .[0][0]) as $x | (.[1][2] - .[0][2]) as $z | ($x * $x + $z * $z) | sqrt | floor | tostring)
            end' "$1" 2> /dev/null || echo "-"
}

# Plays SCENE with the environment given after it, at the game's own render scale or at the one
# in $render_scale; prints "FPS PEAK_MB LOAD_MS DRIVEN SCALE" (SCALE: the render scale at the end).
play_level() {
    local scene=${1%%:*} scale=()
    level_script "$1" > "$work/$scene.txt"
    shift
    rm -rf "$work/data"
    [[ -n ${render_scale:-} ]] && scale=(--render-scale "$render_scale")
    env "$@" /usr/bin/time -f 'peak-kb %M' "$game" --data-dir "$work/data" --size "$size" "${scale[@]}" \
        --script "$work/$scene.txt" > "$work/out.txt" 2> "$work/err.txt" || true
    local report
    report=$(grep -E "frames in $scene, median" "$work/err.txt" || true)
    if [[ -z $report ]]; then
        echo "window_bench: $scene did not play; the game said:" >&2
        grep -v '^ALSA\|XDG_RUNTIME' "$work/err.txt" >&2 || true
        echo "- - - - -"
        return
    fi
    local fps peak load shown
    fps=$(sed -E 's/.*\(([0-9.]+) fps\).*/\1/' <<< "$report")
    shown=$(sed -nE 's/.*render scale ([0-9.]+).*/\1/p' <<< "$report")
    peak=$(awk '/^peak-kb/ {printf "%.0f", $2 / 1024}' "$work/err.txt")
    load=-  # a menu is loaded by the script before any frame: only a level's load is a cold load
    [[ $scene == GamePlay* ]] &&
        load=$(sed -nE "s/.*$scene loaded, first frame on screen after ([0-9.]+) ms.*/\1/p" "$work/err.txt" | tail -1)
    printf '%.1f %s %s %s %s\n' "$fps" "$peak" "${load:--}" "$(driven "$work/out.txt")" "${shown:--}"
}

verdict() {  # VALUE GOAL "at least"|"at most"
    awk -v v="$1" -v g="$2" -v how="$3" 'BEGIN {
        if (v == "-") { print "no figure"; exit }
        ok = (how == "at least") ? (v >= g) : (v <= g)
        print (ok ? "ok" : "MISSED") " (goal " how " " g ")" }'
}

echo "Mudhaul window bench: $size, llvmpipe, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg), $frames frames a scene," \
    "level $level, $runs runs a figure"
echo
# The median of the figures given (a "-" where none), and "MEDIAN (LOWEST-HIGHEST)" from spread.
median() { printf '%s\n' "$@" | awk '$1 != "-"' | sort -g | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }'; }
spread() {
    printf '%s\n' "$@" | awk '$1 != "-"' | sort -g |
        awk '{ v[NR] = $1 } END { if (!NR) print "-"; else printf "%s (%s-%s)\n", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

# The goals are the game's defaults (the render scale follows the frame rate); the scale columns
# give where it settled (default threads / two), the full-resolution columns are for information.
printf '%-22s %18s %18s %11s %18s %18s %8s %8s %8s\n' scene "fps default" "fps 2 threads" "scale" \
    "full res, default" "full res, 2 thr" "peak MB" "load ms" "driven m"
peak_max=0
for scene in $menus $levels; do
    defaults=() twos=() scales_default=() scales_two=() full_defaults=() full_twos=() peaks=() loads=() drives=()
    for (( run = 0; run < runs; run++ )); do  # the kinds of run interleaved
        read -r fps peak _ _ shown < <(play_level "$scene" X=1)
        defaults+=("$fps") peaks+=("$peak") scales_default+=("$shown")
        read -r fps _ load drive shown < <(play_level "$scene" LP_NUM_THREADS=2)
        twos+=("$fps") loads+=("$load") drives+=("$drive") scales_two+=("$shown")
        [[ $full == 0 ]] && continue
        read -r fps _ _ _ _ < <(render_scale=1 play_level "$scene" X=1)
        full_defaults+=("$fps")
        read -r fps _ _ _ _ < <(render_scale=1 play_level "$scene" LP_NUM_THREADS=2)
        full_twos+=("$fps")
    done
    fps_default=$(median "${defaults[@]}") fps_two=$(median "${twos[@]}") load_two=$(median "${loads[@]}")
    peak=$(printf '%s\n' "${peaks[@]}" | awk '$1 != "-"' | sort -n | tail -1)
    printf '%-22s %18s %18s %11s %18s %18s %8s %8s %8s   %s / %s\n' "$scene" "$(spread "${defaults[@]}")" \
        "$(spread "${twos[@]}")" "$(median "${scales_default[@]}")/$(median "${scales_two[@]}")" \
        "$(spread "${full_defaults[@]:--}")" "$(spread "${full_twos[@]:--}")" "${peak:--}" "$load_two" "${drives[*]}" \
        "$(verdict "$fps_default" 60 'at least')" "$(verdict "$fps_two" 30 'at least')"
    [[ $load_two != - ]] && echo "                       cold load: $(verdict "$load_two" 100 'at most')"
    [[ " ${drives[*]} " == *" fell "* ]] &&
        echo "                       the truck fell off the course in a run: that run's figure is not a driven level's"
    [[ -n $peak ]] && (( peak > peak_max )) && peak_max=$peak
done
echo
echo "peak resident memory in a scene: ${peak_max} MB  $(verdict "$peak_max" 170 'at most')"

# Start-up on two llvmpipe threads: the game draws its first frame (the splash) and ends.
[[ ${MUDHAUL_BENCH_STARTUP:-1} == 0 ]] && exit 0
echo 'frames 1' > "$work/first.txt"
startup_inside=()
for _ in 1 2 3 4 5; do
    rm -rf "$work/data"
    ms=$(LP_NUM_THREADS=2 "$game" --data-dir "$work/data" --size "$size" --script "$work/first.txt" 2>&1 >/dev/null |
         sed -nE 's/^mudhaul: first frame on screen after ([0-9.]+) ms.*/\1/p')
    startup_inside+=("${ms:--}")
done
median_inside=$(median "${startup_inside[@]}")
echo "first frame on screen, from main(), 2 threads: median ${median_inside} ms of ${startup_inside[*]}  $(verdict "$median_inside" 300 'at most')"
if command -v farm-bench > /dev/null; then
    echo "whole process (start, first frame, exit), 2 threads, farm-bench:"
    LP_NUM_THREADS=2 farm-bench -n 5 -- "$game" --data-dir "$work/fb" --size "$size" --script "$work/first.txt" 2>&1 | sed 's/^/  /'
fi
