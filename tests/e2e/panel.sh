#!/bin/bash
# The control panel in the real program, driven as a person would under Xvfb
# with xdotool: Enter or Space right after start quits with exit code 0,
# Escape does nothing; after the intro a click beside the slider's thumb and
# an arrow key move the thumb (each change sets the step period); a click on
# the quit button quits.
# Screenshots are checked against the stored layout and kept in
# <build>/e2e-panel/ (panel.png there is the one committed as docs/panel.png).
# Arguments: the build directory (holding bramsvig) and the source directory.
set -u
build=$1
bin=$build/bramsvig
out=$build/e2e-panel
mkdir -p "$out"
python=/usr/bin/python3

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of our own, as the other end-to-end tests start it.
WORK=$out
PIDS=()
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
source "$(dirname "$0")/lib/display.bash"
start_xvfb 800x600x24
export SDL_AUDIODRIVER=dummy

# Starts the program and waits for its window; there is no window manager,
# so the test puts the full-screen window at the origin and gives it the
# keyboard focus, as a desktop would.
start() {
  "$bin" >"$out/$1.log" 2>&1 &
  app_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Bramsvig$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "$1: no window"
  xdotool windowmove "$window" 0 0
  xdotool windowfocus --sync "$window"
}

# Waits up to $1 seconds for the program to end; sets rc to its exit code.
wait_exit() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    rc=timeout
  else
    wait "$app_pid"
    rc=$?
  fi
  app_pid=
}

shot() { import -window root "$out/$1.png" || fail "screenshot $1"; }

# Pixel checks against the stored layout: "x,y=r,g,b" or "x,y!r,g,b" (not).
pixels() {
  local file=$1
  shift
  "$python" - "$out/$file.png" "$@" <<'PY'
import re, sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("RGB")
bad = 0
for spec in sys.argv[2:]:
    x, y, op, r, g, b = re.fullmatch(r"(\d+),(\d+)([=!])(\d+),(\d+),(\d+)", spec).groups()
    got = img.getpixel((int(x), int(y)))
    want = (int(r), int(g), int(b))
    if (got == want) != (op == "="):
        print(f"  {x},{y}: {got}, expected {'' if op == '=' else 'not '}{want}", file=sys.stderr)
        bad += 1
sys.exit(1 if bad else 0)
PY
}
check() { pixels "$@" || fail "pixels of $1"; }

face=192,192,192 white=255,255,255 grey=128,128,128 black=0,0,0 dot=63,63,63

# 1. Enter right after start: the quit button has the focus, even in the intro.
start enter
sleep 1
shot start
# The quit button (5, 570, 131 x 25) with its default frame and focus dots,
# the slider (5, 25) greyed with its dithered thumb at 5, the three boxes.
check start 5,570=$black 135,594=$black 6,571=$white 133,580=$grey 10,574=$dot 11,574=$face \
  127,35=$face 128,35=$white 124,35=$white 134,35=$black 18,52=$black 268,52=$black 6,25=$face \
  20,300=$grey 21,300=$white 55,120=$grey 56,120=$white 65,520=$grey 66,520=$white \
  239,120=$white 265,300=$white 215,520=$white 285,300=$face
# Escape does nothing; Enter then clicks the quit button.
xdotool key Escape
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "Escape ended the program"
xdotool key Return
wait_exit 5
[ "$rc" = 0 ] || fail "Enter at start: exit code $rc, expected 0"
echo "Escape does nothing; Enter at start quits with 0"

# Space works as well: the click comes when the key is released.
start space
xdotool key space
wait_exit 5
[ "$rc" = 0 ] || fail "Space at start: exit code $rc, expected 0"
echo "Space at start quits with 0"

# 2. After the intro the slider works.
start slider
enabled=
for _ in $(seq 60); do
  sleep 0.5
  shot intro
  # The thumb at 5 loses its dither (white on every other pixel) when the
  # slider is enabled.
  if pixels intro 127,35=$face 128,35=$face 2>/dev/null; then enabled=1; break; fi
done
[ -n "$enabled" ] || fail "the slider was never enabled"
check intro 124,35=$white 134,35=$black 129,48=$black 6,25=$face
# A click right of the thumb pages from 5 to 7 and gives the slider the focus;
# Right then steps to 8. Thumb centres: 5 at x 129, 7 at x 185, 8 at x 212.
xdotool mousemove 250 35 click 1
sleep 0.3
xdotool key Right
sleep 0.5
shot panel-full
check panel-full 207,35=$white 217,35=$black 212,35=$face 212,48=$black 129,35=$white 185,35=$white \
  6,25=$face 7,25=$dot 5,570=$white 10,574=$face
convert "$out/panel-full.png" -crop 286x600+0+0 +repage "$out/panel.png"
echo "click and key moved the thumb to 8"

# 3. A click on the quit button ends the program with 0.
xdotool mousemove 70 582 click 1
wait_exit 5
[ "$rc" = 0 ] || fail "click on Afslut: exit code $rc, expected 0"
echo "click on the quit button quits with 0"
