#!/bin/sh
# Remakes the README's pictures (docs/screenshots/*.png) with the game's own --screenshot: the main
# menu, the mode selection, the cargo list, level 1 of a cargo, a parking and a stunt level, each a
# few seconds after it starts, parking level 1's bay, stunt level 2's steel deck, cargo level 1's ford
# by day and at night in rain, each in a fresh data folder.
# Runs offscreen (no display needed) with Mesa's software GL.
#   tools/screenshots.sh [BUILD_DIR]     (default build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
game=$build/mudhaul
out=$root/docs/screenshots
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 1; }
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# shot NAME SCRIPT: plays SCRIPT in a 1280x720 window and keeps its last frame as NAME.png.
shot() {
    rm -rf "$data"/*
    printf '%s\n' "$2" | SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$game" --data-dir "$data" --seed 1 --size 1280x720 --render-scale 1 --script - --screenshot "$out/$1.png" >/dev/null
    echo "$out/$1.png"
}

shot menu 'scene MainMenu
wait 1.5'
# The mode cards, and the cargo list three levels in: ticks on the won levels, locks from level 5.
shot modes 'scene ModeSelection
wait 0.5'
shot level-list 'pref int levels 4
pref int level1 1
pref int level2 1
pref int level3 1
scene LevelSelection
wait 0.5'
# A cargo level, chosen from its list: the truck with its load, driven a little way.
shot cargo-level 'pref int levels 1
scene LevelSelection
frames 1
press Level01
wait 5
drive 0.6 0
wait 2.5
drive 0 0
wait 0.5'
shot parking-level 'scene LevelSelection2
frames 1
press Level01
press Button
wait 5
drive 0.5 0.2
wait 2
wait 0.5'
shot stunt-level 'scene LevelSelection3
frames 1
press Level01
press Button
wait 5
drive 0.7 0
wait 2.5'
# Parking level 1's walled bay, the truck set down in it: the barrier walls, the worn lines, the flags.
shot parking-bay 'scene LevelSelection2
frames 1
press Level01
press Button
wait 5
teleport goal
frames 3'
# Stunt level 2, the first on steel plates, won its way to from level 1.
shot stunt-steel-deck 'pref int levelss1 1
scene LevelSelection3
frames 1
press Level02
press Button
wait 5
drive 0.7 0
wait 2.5'
# Cargo level 1's ford by day, driven into it: the shallows, the foam along its banks, the spray.
shot ford 'pref int levels 1
scene LevelSelection
frames 1
press Level01
wait 5
teleport ford
wait 0.5
drive 0.6 0
wait 1.5'
# Cargo level 1 at its first night in rain, driven out of the ford with the headlights on.
shot night-rain 'pref int levels 1
scene LevelSelection
frames 1
press Level01
wait 5
weather night-rain
teleport ford
wait 0.5
drive 0.6 0
wait 1.5'
