#!/usr/bin/env bash
# The web build: Bramsvig compiled with Debian's Emscripten into a folder of
# static files (build-web/site: index.html, bramsvig.js, bramsvig.wasm, the
# data files) that any static web host can serve.
#   tools/web.sh          build the site (SDL2 and friends once, then the program)
#   tools/web.sh serve    serve build-web/site on 127.0.0.1 and print the address
#   tools/web.sh test     build the site, then run its tests in headless Chromium
#                         and Firefox ESR
#                         (they compare with build/bramsvig-scene, built first)
# Debian's Emscripten has no SDL2 port and cannot download one, so SDL2,
# FreeType and SDL2_ttf are built from Debian's own source
# packages into build-web/deps, once (a stamp per library), fetched as
# tools/debian_source.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${BRAMSVIG_WEB_BUILD:-$root/build-web}
deps=$out/deps
prefix=$deps/prefix
jobs=$(nproc)

serve() {
  [ -f "$out/site/index.html" ] || { echo "No site in $out/site: run tools/web.sh first." >&2; exit 1; }
  # Our own small server: it sends the precompressed files and the types
  # and cache rules a static host should (see the README).
  exec python3 "$root/tools/web/serve.py" "$out/site"
}
mode=${1:-build}
case "$mode" in
  serve) serve ;;
  build|test) ;;
  *) echo "usage: tools/web.sh [build|serve|test]" >&2; exit 2 ;;
esac

source_log_name=web
source tools/debian_source.sh

total_start=$SECONDS
# The packaged toolchain is consistent; checking it again on each of the
# configure checks' hundreds of compiler runs only costs time.
export EMCC_SKIP_SANITY_CHECK=1
# Debian's Emscripten on Debian's Python: a python3 found first on the PATH
# (pyenv's shims, say) costs a few shell scripts on each of the compiler's
# runs, about as much CPU as the compile of a small file.
export EMSDK_PYTHON=/usr/bin/python3
timed "packages" bash tools/deps.sh web

# The libraries' configure checks are preloaded from cmake/web (see
# tools/debian_source.sh); BRAMSVIG_WEB_FULL_CHECKS=1 runs them all again.
checks_dir=$root/cmake/web
checks_key="emcc $(emcc -dumpversion)"
checks_compiler=Emscripten
full_checks=${BRAMSVIG_WEB_FULL_CHECKS:-}

# The libraries' file names (SDL's assertions keep __FILE__) are named from
# build-web/deps, so the program built on them is the same at any path.
map="-ffile-prefix-map=$deps/="
library_cmake=(emcmake cmake "-DCMAKE_C_FLAGS=$map" "-DCMAKE_CXX_FLAGS=$map")

mkdir -p "$deps"
deps_start=$SECONDS
# Only what the program uses: video (the canvas, through the renderer or the
# framebuffer), events, timers and audio (Web Audio). No joysticks, haptics,
# sensors, power, locale, URLs or the off-screen driver: each is files
# compiled for nothing.
timed "SDL2" build_library libsdl2 2.26.5+dfsg \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_OFFSCREEN=OFF
build_text_libraries
echo "web: libraries ready after $((SECONDS - deps_start)) s" >&2

configure_and_build() {
  nice -n 10 emcmake cmake -S "$root" -B "$out/bramsvig" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBRAMSVIG_TESTS=OFF -DBRAMSVIG_BENCH=OFF -DBRAMSVIG_WEB_SITE="$out/site" >/dev/null
  nice -n 10 cmake --build "$out/bramsvig" -j"$jobs" --target bramsvig_site
}
timed "Bramsvig" configure_and_build
echo "web: site in $out/site, $((SECONDS - total_start)) s in all" >&2

if [ "$mode" = test ]; then
  run_tests() {
    bash tools/deps.sh web-test
    [ -x build/bramsvig-scene ] || { echo "web: build/bramsvig-scene is missing (tools/test.sh builds it)" >&2; exit 1; }
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    (cd tests/web && BRAMSVIG_WEB_SITE="$out/site" BRAMSVIG_SCENE="$root/build/bramsvig-scene" node --test web.test.js browsers.test.js app.test.js)
  }
  timed "browser tests" run_tests
fi
