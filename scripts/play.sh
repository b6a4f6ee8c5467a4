#!/bin/sh
# Builds the game and opens its window on the home screen.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target pinfold
exec ./build/pinfold "$@"
