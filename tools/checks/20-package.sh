#!/usr/bin/env bash
# The Debian package, end to end: builds it with CPack in build-package/,
# holds it to Debian's rules with lintian (no error, no warning), validates
# the desktop entry, the AppStream metainfo, the manual page and the
# changelog it carries, installs the .deb with apt (which pulls its
# dependencies), checks every file landed where a desktop looks for it, starts
# the installed program on a private X screen, ends it with SIGTERM, and
# removes the package again.
# Run from the repository root, as root (or with sudo).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
BUILD=build-package
APP_ID=dk.gryderne.Bramsvig

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Other checks may be installing packages at the same time: wait for the lock.
apt_get() { $sudo apt-get -o DPkg::Lock::Timeout=120 "$@"; }

fail() {
  echo "FAIL: package: $*" >&2
  exit 1
}

# What this check needs is part of the test set-up.
bash tools/deps.sh test

WORK=$(mktemp -d)
PIDS=()
INSTALLED=0
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
  # A failed run must not leave the package behind on the machine.
  [ "$INSTALLED" -eq 0 ] || apt_get remove -y -qq bramsvig >/dev/null 2>&1 || true
}
trap cleanup EXIT

# --- Build -------------------------------------------------------------------
# Only the program goes into the package, so only the program is built.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBRAMSVIG_TESTS=OFF \
  -DBRAMSVIG_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$BUILD" --target bramsvig -j"$(nproc)" >"$WORK/build.log" 2>&1 ||
  { tail -30 "$WORK/build.log" >&2; fail "the Release build failed"; }
rm -f "$BUILD"/bramsvig_*.deb
(cd "$BUILD" && cpack -G DEB) >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
debs=("$BUILD"/bramsvig_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one bramsvig_*.deb in $BUILD, found: ${debs[*]}"
DEB=${debs[0]}
version=$(sed -nE 's/^project\(Bramsvig VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[ "$(basename "$DEB")" = "bramsvig_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file $(basename "$DEB") does not carry the project version $version"
echo "package: built $(basename "$DEB") ($(stat -c %s "$DEB") bytes)"

# --- The package's control data ----------------------------------------------
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = bramsvig ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project says $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Maintainer)" = "Gryderne <bramsvig@bramsvig.example>" ] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "package: control fields right; Depends: $depends"

# --- Debian's rules ----------------------------------------------------------
# Lintian's informational notes (I:) and its pedantic ones (P:) are advice;
# an error or a warning fails the package.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 ||
   grep -qE '^[EW]: ' "$WORK/lintian.log"; then
  cat "$WORK/lintian.log" >&2
  fail "lintian finds errors or warnings in $(basename "$DEB")"
fi
echo "package: lintian reports no error and no warning"

# --- Validate the shipped desktop files before installing ----------------------
dpkg-deb -x "$DEB" "$WORK/root"
desktop-file-validate "$WORK/root/usr/share/applications/$APP_ID.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
  { cat "$WORK/appstream.log" >&2; fail "metainfo does not validate"; }
# groff's -ww turns on every warning; a clean page prints nothing.
zcat "$WORK/root/usr/share/man/man6/bramsvig.6.gz" | groff -man -ww -z -Tutf8 >"$WORK/groff.log" 2>&1
[ ! -s "$WORK/groff.log" ] || { cat "$WORK/groff.log" >&2; fail "the manual page has roff warnings"; }
# The changelog's newest entry is this release.
changelog_version=$(zcat "$WORK/root/usr/share/doc/bramsvig/changelog.gz" | dpkg-parsechangelog -l- -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is '$changelog_version', the package is $version"
for size in 16 32 48 64 128 256; do
  icon="assets/icons/${size}x${size}/$APP_ID.png"
  file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "$icon is not a ${size}x${size} RGBA PNG: $(file -b "$icon")"
done
# The committed icons must still be what the script makes from the head
# picture, or a redrawn cook would keep an old face in the menu.
/usr/bin/python3 tools/icons/make_icons.py "$WORK/icons" >/dev/null
/usr/bin/python3 - "$WORK/icons" assets/icons <<'EOF' || fail "the committed icons are stale"
import sys
from pathlib import Path
from PIL import Image
made, committed = Path(sys.argv[1]), Path(sys.argv[2])
pixels = lambda path: (lambda im: (im.size, im.tobytes()))(Image.open(path).convert("RGBA"))
stale = []
for png in sorted(made.glob("*/*.png")):
    old = committed / png.relative_to(made)
    if not old.exists() or pixels(png) != pixels(old):
        stale.append(str(old))
if stale:
    sys.exit("rerun tools/icons/make_icons.py, these differ: " + ", ".join(stale))
EOF
echo "package: desktop entry, metainfo, manual page and icons validate; icons match the head picture"

# --- Install -----------------------------------------------------------------
if dpkg-query -W -f='${Status}' bramsvig 2>/dev/null | grep -q "install ok installed"; then
  apt_get remove -y -qq bramsvig >/dev/null
fi
INSTALLED=1
(cd "$BUILD" && apt_get install -y -qq ./"$(basename "$DEB")") >"$WORK/apt.log" 2>&1 ||
  { cat "$WORK/apt.log" >&2; fail "apt-get install of the package failed"; }
dpkg-query -W -f='${Status}' bramsvig | grep -q "install ok installed" || fail "bramsvig is not installed after apt-get"

expected=(
  /usr/games/bramsvig
  "/usr/share/applications/$APP_ID.desktop"
  "/usr/share/metainfo/$APP_ID.metainfo.xml"
  /usr/share/man/man6/bramsvig.6.gz
  /usr/share/doc/bramsvig/LICENSE
  /usr/share/doc/bramsvig/changelog.gz
  /usr/share/doc/bramsvig/copyright
)
for size in 16 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"); done
for notice in assets/fonts/LICENSE-*.txt; do expected+=("/usr/share/doc/bramsvig/$(basename "$notice")"); done
dpkg -L bramsvig >"$WORK/files"
printf '%s\n' "${expected[@]}" >"$WORK/expected"
for path in "${expected[@]}"; do
  grep -qxF "$path" "$WORK/files" || fail "$path is not in the package's file list"
  [ -f "$path" ] || fail "$path is listed but not on disk"
done
# Nothing else but these files and their folders.
while read -r path; do
  [ -d "$path" ] && continue
  grep -qxF "$path" "$WORK/expected" || fail "unexpected file in the package: $path"
done <"$WORK/files"
[ -x /usr/games/bramsvig ] || fail "/usr/games/bramsvig is not executable"
# The program and the package name the same release.
program_version=$(/usr/games/bramsvig --version)
[ "$program_version" = "bramsvig $version" ] || fail "bramsvig --version prints '$program_version', the package is $version"
desktop-file-validate "/usr/share/applications/$APP_ID.desktop" || fail "installed desktop entry does not validate"
appstreamcli validate --no-net "/usr/share/metainfo/$APP_ID.metainfo.xml" >/dev/null 2>&1 ||
  fail "installed metainfo does not validate"
echo "package: installed ${#expected[@]} files in their places"

# --- Start the installed program --------------------------------------------
source tests/e2e/lib/display.bash
start_display 1024x768x24

# Started as a desktop launcher would: by what Exec= says.
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$APP_ID.desktop")
[ "$exec_line" = /usr/games/bramsvig ] || fail "Exec=$exec_line does not name /usr/games/bramsvig"
SDL_AUDIODRIVER=dummy "$exec_line" >"$WORK/out.log" 2>"$WORK/err.log" &
APP_PID=$!
PIDS+=($APP_PID)
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Bramsvig$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || fail "the installed program showed no window; stderr: $(cat "$WORK/err.log")"
# The desktop ties the window to the launcher (and its icon) by its class.
wm_class=$(xprop -id "$window" WM_CLASS | sed -E 's/.*, "([^"]*)"$/\1/')
startup_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$APP_ID.desktop")
[ "$wm_class" = "$startup_class" ] || fail "window class '$wm_class' differs from StartupWMClass '$startup_class'"
sleep 0.5
kill -s TERM "$APP_PID"
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the installed program did not end within 10 s of SIGTERM"
rc=0
wait "$APP_PID" || rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc after SIGTERM"
[ ! -s "$WORK/err.log" ] || fail "messages from the installed program: $(cat "$WORK/err.log")"
echo "package: /usr/games/bramsvig ($program_version) showed its window (class $wm_class) and ended with 0 on SIGTERM"

# --- Remove ------------------------------------------------------------------
apt_get remove -y -qq bramsvig >"$WORK/apt.log" 2>&1 || { cat "$WORK/apt.log" >&2; fail "apt-get remove failed"; }
INSTALLED=0
for path in "${expected[@]}"; do [ ! -e "$path" ] || fail "$path is still there after removal"; done
echo "package: removed cleanly"
echo "package: ok ($(basename "$DEB"), $(stat -c %s "$DEB") bytes, installed size $(field Installed-Size) KiB)"
