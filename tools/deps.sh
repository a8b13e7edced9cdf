#!/usr/bin/env bash
# Installs the Debian 12 packages Bramsvig needs when they are missing.
#   tools/deps.sh run    what building and starting the program needs
#   tools/deps.sh test   that, plus what the tests and benchmarks need
#   tools/deps.sh web    what the web build needs (tools/web.sh)
#   tools/deps.sh web-test  that, plus the browser its tests drive
#   tools/deps.sh release   what making the downloads needs (tools/release.sh)
#   tools/deps.sh windows   what the Windows build needs (tools/windows.sh)
#   tools/deps.sh windows-test  that, plus Wine and what its tests use
set -euo pipefail

run_packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libx11-dev libxrandr-dev libpng-dev
              libdecor-0-plugin-1-cairo)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick xfonts-base openbox weston
               python3 python3-pil python3-numpy sox dpkg-dev file desktop-file-utils appstream groff-base
               clang libclang-rt-14-dev xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
               lintian diffoscope-minimal zip unzip git
               mutter dbus)
# mutter, GNOME's window manager on X11, runs in the end-to-end tests on a
# session bus of its own (dbus-run-session, from dbus). Not dbus-x11: with it
# SDL starts a bus daemon of its own that outlives the program.
# dpkg-shlibdeps names the package's dependencies; zip packs the web version.
release_packages=(dpkg-dev zip git)

# Emscripten's own libc comes prebuilt with Debian's package; SDL2 and its
# friends are built from source packages, which dpkg-dev unpacks.
web_packages=(cmake make pkg-config emscripten dpkg-dev python3 brotli)
web_test_packages=(chromium firefox-esr nodejs)
# Some machines carry a Node.js whose package brings npm along; Debian's own
# npm would clash with it.
command -v npm >/dev/null || web_test_packages+=(npm)

# The Windows build cross-compiles with mingw-w64 (its posix flavour has
# std::thread); the icon is made with Python's PIL, the zip with its zipfile.
windows_packages=(cmake make dpkg-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 python3 python3-pil git)
# wine brings the commands (wine, wineboot, wineserver) that run wine64's
# binaries; wine64 alone installs them under /usr/lib/wine only.
windows_test_packages=(wine wine64 xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick)

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  web-test) packages=("${web_packages[@]}" "${web_test_packages[@]}") ;;
  release) packages=("${run_packages[@]}" "${release_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  windows-test) packages=("${windows_packages[@]}" "${windows_test_packages[@]}") ;;
  *) echo "usage: tools/deps.sh [run|test|web|web-test|windows|windows-test|release]" >&2; exit 2 ;;
esac

# One look at dpkg's database for all of them: each look reads all of it.
declare -A installed=()
while read -r p status; do
  [ "$status" = "install ok installed" ] && installed[$p]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may not know the packages yet: refresh the lists and retry.
if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
  $sudo apt-get update -qq >&2
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
