#!/usr/bin/env bash
# The Windows build: one self-contained bramsvig.exe (64-bit, statically
# linked: no DLL beside it), cross-built with Debian's mingw-w64, and the
# download around it.
#   tools/windows.sh         build build-windows/bramsvig.exe and
#                            build-windows/bramsvig-VERSION-windows-x86_64.zip
#   tools/windows.sh test    build them, then run their tests under Wine on Xvfb
#                            (they compare with build/bramsvig-scene, built first)
# SDL2, FreeType and SDL2_ttf are built from Debian's own source packages
# (fetched as tools/debian_source.sh does) into build-windows/deps, once (a
# stamp per library). BRAMSVIG_WINDOWS_BUILD names another build folder.
# The build is reproducible: no path of this machine and no time but
# SOURCE_DATE_EPOCH (by default the last commit's) ends up in the .exe or
# the .zip, so two builds in two folders give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${BRAMSVIG_WINDOWS_BUILD:-$root/build-windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)
deps=$out/deps
prefix=$deps/prefix
jobs=2
toolchain=$root/cmake/windows/toolchain.cmake

mode=${1:-build}
case "$mode" in
  build|test) ;;
  *) echo "usage: tools/windows.sh [build|test]" >&2; exit 2 ;;
esac

source_log_name=windows
source tools/debian_source.sh

total_start=$SECONDS
timed "packages" bash tools/deps.sh windows
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
# The libraries' configure checks are preloaded from cmake/windows (see
# tools/debian_source.sh); BRAMSVIG_WINDOWS_FULL_CHECKS=1 runs them all again.
checks_dir=$root/cmake/windows
checks_key="mingw-w64 gcc $(x86_64-w64-mingw32-gcc-posix -dumpversion)"
checks_compiler="Debian's mingw-w64"
full_checks=${BRAMSVIG_WINDOWS_FULL_CHECKS:-}

# The folders of this machine get fixed names in everything compiled (the
# deps folder is inside the build folder, so it is named after it: the later
# map wins).
prefix_maps="-ffile-prefix-map=$root=/bramsvig -ffile-prefix-map=$out=/build -ffile-prefix-map=$deps=/deps"
export CFLAGS="$prefix_maps" CXXFLAGS="$prefix_maps"

library_cmake=(cmake "-DCMAKE_TOOLCHAIN_FILE=$toolchain")

mkdir -p "$deps"
deps_start=$SECONDS
# Only what the program uses: video (the window's framebuffer, and the
# renderer on Direct3D or OpenGL), events and audio (WASAPI, DirectSound).
# No joysticks, haptics, sensors, power, Vulkan or the off-screen driver.
timed "SDL2" build_library libsdl2 2.26.5+dfsg \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_RENDER_D3D=ON -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_OFFSCREEN=OFF
build_text_libraries
echo "windows: libraries ready after $((SECONDS - deps_start)) s" >&2

configure_and_build() {
  nice -n 10 cmake -S "$root" -B "$out/bramsvig" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBRAMSVIG_TESTS=OFF -DBRAMSVIG_BENCH=ON >/dev/null
  nice -n 10 cmake --build "$out/bramsvig" -j"$jobs"
  cp "$out/bramsvig/bramsvig.exe" "$out/bramsvig.exe"
}
timed "Bramsvig" configure_and_build

# The download: the .exe, the short text in Danish and English, and the
# licences of everything inside the .exe.
package() {
  local version src=$deps/src name
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/bramsvig/CMakeCache.txt")
  name=bramsvig-$version-windows-x86_64
  sed "s/@VERSION@/$version/" packaging/windows/README.txt | sed 's/$/\r/' >"$out/README.txt"
  rm -f "$out/$name.zip"
  python3 packaging/windows/make_zip.py "$out/$name.zip" "bramsvig-$version" \
    "bramsvig.exe=$out/bramsvig.exe" \
    "README.txt=$out/README.txt" \
    "licences/Bramsvig.txt=$root/LICENSE" \
    "licences/SDL2.txt=$src/libsdl2/unpacked/LICENSE.txt" \
    "licences/SDL2_ttf.txt=$src/libsdl2-ttf/unpacked/LICENSE.txt" \
    "licences/FreeType.txt=$src/freetype/unpacked/docs/FTL.TXT" \
    "licences/fonts-Liberation.txt=$root/assets/fonts/LICENSE-liberation.txt" \
    "licences/fonts-Wine.txt=$root/assets/fonts/LICENSE-wine.txt" \
    "licences/fonts-LGPL-2.1.txt=$root/assets/fonts/LICENSE-LGPL-2.1.txt" \
    "licences/mingw-w64-runtime.txt=/usr/share/doc/mingw-w64-x86-64-dev/copyright" \
    "licences/gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright"
  echo "windows: $out/$name.zip" >&2
}
timed "zip" package
echo "windows: $out/bramsvig.exe, $((SECONDS - total_start)) s in all" >&2

if [ "$mode" = test ]; then
  run_tests() {
    bash tools/deps.sh windows-test
    [ -x build/bramsvig-scene ] || { echo "windows: build/bramsvig-scene is missing (tools/test.sh builds it)" >&2; exit 1; }
    # One Wine prefix for the whole run: its first start is the slow part.
    local failed=()
    wine_home=$(mktemp -d)
    trap 'WINEPREFIX="$wine_home/prefix" wineserver -k 2>/dev/null || true; rm -rf "$wine_home"' EXIT
    export WINEPREFIX=$wine_home/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" BRAMSVIG_EXE=$out/bramsvig.exe
    timed "Wine prefix" wineboot --init >/dev/null 2>&1
    wineserver -w
    local script
    for script in tests/windows/*.sh; do
      echo "== $script"
      timeout 300 bash "$script" "$root/build" "$root" || failed+=("$script")
    done
    [ ${#failed[@]} -eq 0 ] || { echo "windows: failed: ${failed[*]}" >&2; exit 1; }
  }
  timed "Wine tests" run_tests
fi
