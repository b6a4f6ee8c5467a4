#!/bin/sh
# Builds the game and runs every test: the plain build, then once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, then every level's verify,
# then a short fuzzing pass, then the browser build played in headless Chromium.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# Line tables only (-g1): backtraces keep file and line, and the build takes
# less time than with full debug information.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

# -O1 keeps the sanitizers' reports exact and runs the physics-heavy level
# tables about 2.5 times faster than -O0; -g1 keeps file and line in every
# report and compiles about a quarter faster than full debug information.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DPINFOLD_SANITIZE=ON >/dev/null
# The sanitizer build needs only what the tests run.
cmake --build build-asan -j "$JOBS" --target pinfold pinfold_tests
# The whole-family play-through and the many-kill store test repeat, at
# length, what the other tests already cover for memory faults; the plain
# build runs them. It alone runs the real windows under Xvfb too: the GL
# libraries a window loads report leaks that are not ours.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" -L unit \
  -E "FamilyPlayThrough\.|HomeScreen\.KilledWhileWriting|WindowFits\.|WindowTest\."

./build/pinfold verify

# A short fuzzing pass over every kind of outside input (fuzz/), under both
# sanitizers; any finding fails the run. scripts/fuzz.sh RUNS runs longer.
JOBS=$JOBS ./scripts/fuzz.sh "${PINFOLD_FUZZ_RUNS:-1000}"

# The libraries for the browser build once into build-web/deps and are kept there.
./scripts/web.sh test
