#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and benchmarks need. Safe to run again:
# it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev libglm-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev
  libopenal-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
