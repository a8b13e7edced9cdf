# Helpers for the fault scripts (no_sound_card, display_16bit, minimise_restore),
# sourced after common.bash.

# is_box ID: the window is a dialog titled "Bramsvig" (SDL's message box).
is_box() { xprop -id "$1" _NET_WM_WINDOW_TYPE WM_NAME 2>/dev/null | tr '\n' ' ' | grep -q 'DIALOG.*"Bramsvig"'; }

# any_box: the id of a message box of the program, if one is on the screen.
# The box's name is UTF8_STRING, which xdotool's name search does not read.
any_box() {
  local id
  for id in $(xwininfo -root -tree | awk '$2 == "\"Bramsvig\":" { print $1 }'); do
    if is_box "$id"; then
      echo $((id))
      return 0
    fi
  done
  return 0
}

# screen_size: the X screen's current size, as WIDTHxHEIGHT.
screen_size() { xdpyinfo | awk '/dimensions:/ { print $2 }'; }

# expect_desktop_mode SIZE: after the program ended, the screen has its own
# size again (on Xvfb the mode cannot change, so this holds trivially there;
# on a server with other modes it catches a mode left behind).
expect_desktop_mode() {
  local now
  now=$(screen_size)
  [ "$now" = "$1" ] || fail "the desktop mode is not back: the screen is $now, it was $1"
}

# wait_for_box SECONDS: waits for the program's message box to become the
# active window (with no window manager, nothing is active: to be shown);
# sets BOX (empty if none came).
wait_for_box() {
  local active managed=""
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && managed=1
  BOX=""
  for _ in $(seq $(($1 * 10))); do
    if [ -n "$managed" ]; then
      active=$(xdotool getactivewindow 2>/dev/null || true)
    else
      active=$(any_box)
      [ -n "$active" ] && ! xwininfo -id "$active" 2>/dev/null | grep -q IsViewable && active=""
    fi
    if [ -n "$active" ] && is_box "$active"; then
      BOX=$active
      return 0
    fi
    sleep 0.1
  done
}

# close_box: presses Enter in the message box and waits until it is gone.
close_box() {
  xdotool key --window "$BOX" Return || true
  xdotool windowactivate "$BOX" key Return 2>/dev/null || true
  for _ in $(seq 50); do
    xprop -id "$BOX" WM_NAME >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the message box did not close"
}

# expect_grey_box NAME: the message box BOX, as a screenshot NAME.png shows
# it, is drawn in greys only (no channel more than 8 apart from another), on
# a light grey face; on any depth of screen.
expect_grey_box() {
  local X Y WIDTH HEIGHT SCREEN colour face r g b
  eval "$(xdotool getwindowgeometry --shell "$BOX")"
  screenshot "$WORK/$1.png"
  convert "$WORK/$1.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$WORK/$1-box.png"
  for colour in $(colours "$WORK/$1-box.png" "${WIDTH}x${HEIGHT}+0+0"); do
    r=$((16#${colour:1:2})) g=$((16#${colour:3:2})) b=$((16#${colour:5:2}))
    { [ $((r - g)) -le 8 ] && [ $((g - r)) -le 8 ] && [ $((g - b)) -le 8 ] && [ $((b - g)) -le 8 ] &&
      [ $((r - b)) -le 8 ] && [ $((b - r)) -le 8 ]; } ||
      fail "the message box is not grey: it shows $colour (all its colours: $(colours "$WORK/$1-box.png" "${WIDTH}x${HEIGHT}+0+0"))"
  done
  # The face: the colour of most of the box.
  face=$(convert "$WORK/$1-box.png" -depth 8 -format '%c' histogram:info:- | sort -rn | head -1 |
    sed -E 's/.*#([0-9A-F]{2}).*/\1/')
  [ $((16#$face)) -ge 160 ] || fail "the message box's face is dark: red $((16#$face))"
}

# below A B: true when the number A is below B.
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# A failed run leaves its screenshots and logs in <build>/e2e-<script name>/.
keep_on_failure() {
  local rc=$? keep
  if [ "$rc" -ne 0 ]; then
    keep="$BUILD_DIR/e2e-$(basename "$0" .sh)"
    rm -rf "$keep" && mkdir -p "$keep" && cp -r "$WORK"/. "$keep"/ 2>/dev/null && rm -rf "$keep/frames" || true
    echo "the run's files are in $keep" >&2
  fi
  cleanup
}
trap keep_on_failure EXIT

# start_own_display SCREEN: start_display, and make sure the X server that
# answers is ours and has the size and depth asked for.
start_own_display() {
  start_display "$1"
  kill -0 "${PIDS[0]}" 2>/dev/null || fail "Xvfb did not start on $DISPLAY: $(cat "$WORK/xvfb.log")"
  local size depth
  size=$(screen_size)
  depth=$(xdpyinfo | awk '/depth of root window:/ { print $5 }')
  [ "$size" = "${1%x*}" ] && [ "$depth" = "${1##*x}" ] || fail "the screen is ${size}x$depth, not $1"
}

# build_present_probe: lib/present_probe.c as $WORK/probe.so, to preload into
# the program with PRESENT_PROBE_LOG naming its log.
build_present_probe() {
  local cc=${CC:-$(command -v cc || command -v gcc || command -v c++)}
  "$cc" -x c -shared -fPIC -O2 $(pkg-config --cflags sdl2) -o "$WORK/probe.so" \
    "$SOURCE_DIR/tests/e2e/lib/present_probe.c" -ldl || fail "the present probe does not build"
}

# wait_for_main_phase: on an unscaled screen with the window at the origin,
# waits until the intro has ended: the slider is enabled then (its thumb at 5
# loses the dither of a disabled control, as tests/e2e/panel.sh reads it).
wait_for_main_phase() {
  thumb() { convert "$WORK/wait.png" -format "%[pixel:p{$1,35}]" info:; }
  for _ in $(seq 60); do
    sleep 0.5
    screenshot "$WORK/wait.png"
    [ "$(thumb 127)" = "$(thumb 128)" ] && return 0
  done
  fail "the intro did not end within 30 s"
}

# wait_drawn_after LOG MARK: waits up to 10 s for five drawn (not black)
# presents after the test's MARK in the probe's log. The ticks come back with
# the focus, which may take a moment under load.
wait_drawn_after() {
  for _ in $(seq 100); do
    [ "$(sed -n "/^$2/,\$p" "$1" | awk '$2 + 0 > 0' | wc -l)" -ge 5 ] && return 0
    sleep 0.1
  done
}

# expect_black_then_drawn LOG AWAY BACK [MOST]: the probe's log, with the
# test's marks AWAY and BACK written into it, shows that the first frame
# presented after BACK is black, exactly one (or up to MOST, where a repaint
# may show the lost display's black before the restore does), and that the
# animation goes on after it
# (at least five drawn frames, none dark); before AWAY no black frame came
# once a picture was drawn.
expect_black_then_drawn() {
  # A line is "<ms> <mean> <fresh>": black is a mean of exactly 0; a fresh
  # picture came with that present (a Flip), a repaint shows the last one
  # again.
  awk -v away="$2" -v back="$3" -v most="${4:-1}" '
    $1 == away { phase = 1; next }
    $1 == back { phase = 2; next }
    # The window may open on the black frame of a fresh drawing area, before
    # the first tick; after a drawn frame, black belongs to a return only.
    phase == 0 && $2 + 0 > 0 { started = 1 }
    phase == 0 && $2 + 0 == 0 && started { early++ }
    phase == 2 {
      mean = $2 + 0
      if (++presents == 1) first = mean
      if (mean == 0) { if ($3 == 1) black++; if (drawn) late++ }
      else { drawn++; if (mean < 50) dark++ }
    }
    END {
      printf "after %s: %d presents, the first with a mean of %s; %d black frames, then %d drawn\n", back, presents, first, black, drawn
      if (early) { print "a black frame before " away; exit 1 }
      if (first != 0) { print "the first present after " back " is not black"; exit 1 }
      if (black < 1 || black > most) { print black " black frames after " back ", not 1 to " most; exit 1 }
      if (late) { print "black again after the animation went on"; exit 1 }
      if (drawn < 5) { print "the animation did not go on"; exit 1 }
      if (dark) { print dark " dark frames after the black one"; exit 1 }
    }' "$1" || fail "presents from $2 on: $(sed -n "/^$2/,\$p" "$1" | head -12 | tr '\n' ';')"
}

# covers WINDOW WIDTHxHEIGHT+X+Y: waits up to 3 s for the window to stand
# exactly there; sets X Y WIDTH HEIGHT to where it is.
covers() {
  local want=$2
  for _ in $(seq 30); do
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "${WIDTH}x${HEIGHT}+$X+$Y" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}

# start_other XMESSAGE-OPTION...: another program's window (xmessage) on the
# screen; sets OTHER to its id, and adds it to PIDS (it is PIDS[-1]).
start_other() {
  xmessage "$@" &
  PIDS+=($!)
  OTHER=""
  for _ in $(seq 50); do
    OTHER=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1 || true)
    [ -n "$OTHER" ] && return 0
    sleep 0.1
  done
  fail "xmessage did not come"
}
