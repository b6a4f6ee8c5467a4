#!/bin/sh
# The game in a browser: a single-threaded WebAssembly build in build-web/.
#
#   ./scripts/web.sh          installs what it needs, builds the libraries once
#                             (cached in build-web/deps) and the page
#   ./scripts/web.sh serve    serves the page on 127.0.0.1 and prints its address
#   ./scripts/web.sh test     builds, then plays the page in headless Chromium
#   ./scripts/web.sh bench    the first-frame time and frame times of the built page
#
# Every library comes from its Debian source package, fetched through a
# private apt list so the machine's own sources stay as they are.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$ROOT/build-web
DEPS=$OUT/deps
PREFIX=$DEPS/prefix
JOBS=${JOBS:-$(nproc)}
# emscripten's tools want Debian's acorn.
export NODE_PATH=/usr/share/nodejs

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_tools() {
  pkgs="emscripten chromium dpkg-dev tcl python3 ninja-build cmake nlohmann-json3-dev libstb-dev
    fonts-dejavu-core fonttools"
  command -v node >/dev/null 2>&1 || pkgs="$pkgs nodejs"
  command -v npm >/dev/null 2>&1 || pkgs="$pkgs npm"
  missing=""
  for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $missing
  fi
  if [ ! -d web/node_modules/puppeteer-core ]; then
    # The browser is Debian's: puppeteer-core downloads none of its own.
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# --- the libraries, from Debian source packages -----------------------------------

# A deb-src line for every deb line of the machine's own sources, in a list
# and an apt state of our own.
apt_private() {
  mkdir -p "$DEPS/apt/lists/partial" "$DEPS/apt/cache/archives/partial"
  list=$DEPS/apt/sources.list
  : >"$list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      /^Types:/ { t = $0; sub(/^Types:[ \t]*/, "", t); deb = (t ~ /(^| )deb( |$)/) }
      /^URIs:/ { u = $0; sub(/^URIs:[ \t]*/, "", u) }
      /^Suites:/ { s = $0; sub(/^Suites:[ \t]*/, "", s) }
      /^Components:/ { c = $0; sub(/^Components:[ \t]*/, "", c) }
      /^Signed-By:/ { k = $0; sub(/^Signed-By:[ \t]*/, "", k) }
      /^[ \t]*$/ { emit() }
      END { emit() }
      function emit(   n, i, parts) {
        if (deb && u != "" && s != "") {
          n = split(s, parts, " ")
          for (i = 1; i <= n; i++)
            printf "deb-src %s%s %s %s\n", (k != "" ? "[signed-by=" k "] " : ""), u, parts[i], c
        }
        deb = 0; u = ""; s = ""; c = ""; k = ""
      }' "$f" >>"$list"
  done
  if [ ! -s "$list" ]; then
    echo "web.sh: no Debian package sources found to take source packages from" >&2
    exit 1
  fi
}

apt_src() {
  sandbox=""
  # As root, apt's download sandbox cannot read a folder of ours; it warns and goes on.
  [ "$(id -u)" -eq 0 ] && sandbox="-o APT::Sandbox::User=root"
  apt-get $sandbox -o Dir::Etc::SourceList="$DEPS/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$DEPS/apt/lists" -o Dir::Cache="$DEPS/apt/cache" "$@"
}

fetch_sources() {
  [ -f "$DEPS/src/.fetched" ] && return 0
  apt_private
  apt_src -qq update
  rm -rf "$DEPS/src"
  mkdir -p "$DEPS/src"
  (cd "$DEPS/src" && apt_src -qq source libsdl2 libsdl2-mixer libsdl2-ttf freetype box2d sqlite3 >/dev/null)
  # The unpacked, patched trees are what is built from.
  rm -f "$DEPS/src"/*.tar.* "$DEPS/src"/*.dsc "$DEPS/src"/*.asc
  touch "$DEPS/src/.fetched"
}

# The unpacked folder of a source package: "<name>-<version>".
srcdir() {
  for d in "$DEPS/src/$1"-[0-9]*; do
    [ -d "$d" ] && echo "$d" && return 0
  done
  echo "web.sh: the source of $1 is missing from $DEPS/src" >&2
  exit 1
}

# Builds one CMake library into the prefix once; its stamp names the source
# folder, so a newer source package builds again.
cmake_lib() {
  name=$1
  shift
  src=$(srcdir "$name")
  stamp="$PREFIX/.built-$(basename "$src")"
  [ -f "$stamp" ] && return 0
  echo "web.sh: building $(basename "$src") for the browser"
  rm -rf "$DEPS/build/$name"
  emcmake cmake -S "$src" -B "$DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" "$@" >"$DEPS/build/$name.log" 2>&1 ||
    { tail -30 "$DEPS/build/$name.log" >&2; exit 1; }
  cmake --build "$DEPS/build/$name" -j "$JOBS" --target install >>"$DEPS/build/$name.log" 2>&1 ||
    { tail -30 "$DEPS/build/$name.log" >&2; exit 1; }
  touch "$stamp"
}

# SQLite builds from its amalgamation: one C file, no threads, no extensions.
sqlite_lib() {
  src=$(srcdir sqlite3)
  stamp="$PREFIX/.built-$(basename "$src")"
  [ -f "$stamp" ] && return 0
  echo "web.sh: building $(basename "$src") for the browser"
  b=$DEPS/build/sqlite3
  rm -rf "$b"
  mkdir -p "$b" "$PREFIX/include" "$PREFIX/lib"
  (cd "$b" && "$src/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { tail -30 "$b/make.log" "$b/configure.log" >&2 2>/dev/null; exit 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$PREFIX/include/"
  touch "$stamp"
}

build_libs() {
  fetch_sources
  mkdir -p "$DEPS/build" "$PREFIX"
  # SDL's configure is some 150 checks in a row, each a compile and a link by
  # emcc; the libraries that do not need SDL build beside it. (Checks that
  # only compile would be faster, but they find libraries that are not there.)
  # Threads off: the page must run from any static server, without the
  # cross-origin isolation that shared memory needs.
  cmake_lib libsdl2 -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF &
  sdl=$!
  cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  sqlite_lib
  wait "$sdl" || exit 1
  cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_SAMPLES=OFF
}

build_page() {
  emcmake cmake -S "$ROOT" -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPINFOLD_WEB_PREFIX="$PREFIX" -DPINFOLD_PAGE_DIR="$OUT/page" >"$OUT/configure.log" 2>&1 ||
    { tail -30 "$OUT/configure.log" >&2; exit 1; }
  cmake --build "$OUT/game" -j "$JOBS" --target pinfold_web
  echo "web.sh: the page is in $OUT/page ($(du -sk "$OUT/page" | cut -f1) KB)"
}

case "${1:-build}" in
  build)
    install_tools
    build_libs
    build_page
    ;;
  libs)
    install_tools
    build_libs
    ;;
  test)
    install_tools
    build_libs
    build_page
    # The test drives Debian's Chromium; node's test runner reports it.
    (cd web && node --test browser-test.mjs)
    ;;
  bench)
    [ -f "$OUT/page/index.html" ] || { echo "web.sh: no page yet; run $0 first" >&2; exit 1; }
    shift
    (cd web && node frame-bench.mjs "$@")
    ;;
  serve)
    [ -f "$OUT/page/index.html" ] || { echo "web.sh: no page yet; run $0 first" >&2; exit 1; }
    port=${PORT:-8080}
    echo "web.sh: serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$OUT/page"
    ;;
  *)
    echo "usage: $0 [serve|test|bench|libs]" >&2
    exit 2
    ;;
esac
