#!/bin/sh
# Remakes the menus' pictures of the courses (assets/textures/ui_modes.png, ui_courses.png) with
# the game's own --screenshot: each of the thirty levels a moment after it starts, seen from the
# free camera (F) pulled up and back over the truck so the course ahead shows, cropped clear of
# the HUD and the paused game's ads and scaled down (tools/assets/menu_pictures.py). The mode
# cards show level 1 of their mode. Runs offscreen (no display needed) with Mesa's software GL,
# the three modes side by side; takes a few minutes.
#   tools/menu_pictures.sh [BUILD_DIR]     (default build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
game=$build/mudhaul
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shots MODE LIST PICK: every level of MODE, chosen from LIST with every level open; PICK is the
# script line(s) after the level button (the control choice of the parking and stunt lists).
shots() {
    mode=$1 list=$2 pick=$3
    for level in 1 2 3 4 5 6 7 8 9 10; do
        case $level in 9|10) button=Level$level ;; *) button=Level0$level ;; esac
        data=$work/data-$mode
        rm -rf "$data" && mkdir -p "$data"
        printf '%s\n' 'pref int levels 10' 'pref int levels1 1' 'pref int levels2 1' 'pref int levels3 1' \
            'pref int levels4 1' 'pref int levels5 1' 'pref int levels6 1' 'pref int levels7 1' 'pref int levels8 1' \
            'pref int levels9 1' 'pref int levelss1 1' 'pref int levelss2 1' 'pref int levelss3 1' \
            'pref int levelss4 1' 'pref int levelss5 1' 'pref int levelss6 1' 'pref int levelss7 1' \
            'pref int levelss8 1' 'pref int levelss9 1' "scene $list" 'frames 1' "press $button" "$pick" \
            'wait 6.5' \
            'key down F' 'frames 2' 'key up F' 'frames 1' 'mouse button 1 down' 'mouse move 0 -85' 'frames 1' \
            'mouse button 1 up' 'key down S' 'key down LeftShift' 'wait 0.5' 'key up S' 'key up LeftShift' 'frames 3' |
            SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
            "$game" --data-dir "$data" --seed 1 --size 1280x720 --render-scale 1 --script - \
            --screenshot "$work/$mode-$level.png" >/dev/null
    done
    echo "$mode: 10 levels"
}

shots cargo LevelSelection '' &
shots parking LevelSelection2 'press Button' &
shots stunt LevelSelection3 'press Button' &
wait
/usr/bin/python3 "$root/tools/assets/menu_pictures.py" "$work" "$root/assets/textures"
