#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and benchmarks need. Safe to run again:
# it installs only what is missing. With --armhf it also installs what the 32-bit ARM build
# and its tests under qemu need: the cross compilers, qemu user mode and the :armhf libraries.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libglm-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev
  libopenal-dev fonts-dejavu-core
  libtinygltf-dev libmeshoptimizer-dev zlib1g-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick
)
# The libraries the game links, for the phone's processor; header-only ones (GLM, JSON, stb's
# headers) are shared with the host.
armhf_packages=(
  crossbuild-essential-armhf qemu-user-static
  libc6:armhf libsqlite3-dev:armhf libgtest-dev:armhf libgmock-dev:armhf libbullet-dev:armhf
  libopenal-dev:armhf libsdl2-dev:armhf libepoxy-dev:armhf libimgui-dev:armhf libstb-dev:armhf
  libegl-dev:armhf libgles-dev:armhf libmeshoptimizer-dev:armhf zlib1g-dev:armhf
)

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if [ "${1:-}" = "--armhf" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx armhf; then
    echo "install-deps: adding the armhf architecture"
    $sudo dpkg --add-architecture armhf
    needs_update=1
  fi
  packages+=("${armhf_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ] && [ -z "${needs_update:-}" ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
