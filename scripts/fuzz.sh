#!/bin/sh
# Fuzzes the game's outside inputs with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: content folders, the settings file, the
# command line and the store opener (fuzz/). Each target starts from the
# seeds in fuzz/corpus/ and runs RUNS inputs (default 1000); a crash, a
# sanitizer report, a leak, an input over 20 s or 2 GB is a finding, saved in
# build-fuzz/findings/, and fails the run.
#   scripts/fuzz.sh [RUNS] [TARGET...]
set -e
cd "$(dirname "$0")/.."
RUNS=${1:-1000}
[ $# -gt 0 ] && shift
TARGETS=${*:-"content settings cli prefs"}
JOBS=${JOBS:-$(nproc)}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DPINFOLD_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$JOBS" --target fuzz_all
mkdir -p build-fuzz/findings
status=0
for t in $TARGETS; do
  work=build-fuzz/corpus/$t
  mkdir -p "$work"
  cp -n fuzz/corpus/$t/* "$work"/ 2>/dev/null || true
  dict=""
  [ -f fuzz/$t.dict ] && dict="-dict=fuzz/$t.dict"
  log=build-fuzz/fuzz-$t.log
  start=$(date +%s)
  # Standard output is closed: a fuzzed run may print its trace there.
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ./build-fuzz/fuzz/fuzz_$t -runs="$RUNS" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -close_fd_mask=1 \
    -artifact_prefix=build-fuzz/findings/$t- $dict "$work" >"$log" 2>&1; then
    done_line=$(grep -E "^#[0-9]+.*(DONE|pulse)" "$log" | tail -1)
    echo "fuzz $t: $RUNS inputs, no findings, $(( $(date +%s) - start )) s (${done_line%% *})"
  else
    echo "fuzz $t: FINDING (see $log and build-fuzz/findings/)"
    tail -n 60 "$log"
    status=1
  fi
done
exit $status
