#!/bin/sh
# Installs every Debian package the game, its tests, its benchmarks and its
# fuzz targets (clang with libFuzzer) need.
# Safe to run again: apt-get skips what is already there.
set -e
PKGS="cmake ninja-build g++ pkg-config
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev
  nlohmann-json3-dev libcli11-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool
  clang libclang-rt-14-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
