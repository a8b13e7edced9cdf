#!/usr/bin/env bash
# --exclusive on two monitors (Xorg, dummy driver, a window manager): the
# primary monitor, whichever output it is and wherever it lies, shows
# 800x600 while the program runs, covered by the window and its picture;
# the other keeps its mode. On the way back to a window (F11), on switching
# to another program, after the quit button and after kill -9 (through the
# guardian) every output has its mode and its place again on a screen of
# the old size. Where SDL cannot switch the primary (a monitor smaller than
# 800x600 at its left: SDL sizes the screen to the mode first, and the
# primary then lies outside), the error box says so and every monitor stays
# as it was.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/xorg.bash"
source "$(dirname "$0")/lib/faults.bash"

start_xorg_dummy 1024x768
xorg_add_output DUMMY1 1280x1024 --right-of DUMMY0
start_wm

# layout: the screen's size and each connected output as xrandr shows it
# (name, primary or not, mode and place), from one look.
layout() {
  xrandr --current | awk '
    /^Screen/ { sub(/.* current /, ""); sub(/, maximum.*/, ""); gsub(/ /, ""); printf "%s:", $0 }
    / connected/ { sub(/ *\(.*/, ""); sub(/ [0-9]+mm x [0-9]+mm$/, ""); printf " %s", $0 }'
}

# layout_back WHAT: within 2 s the layout is the desktop's again.
layout_back() {
  for _ in $(seq 40); do [ "$(layout)" = "$desktop" ] && return 0; sleep 0.05; done
  fail "$1: the layout is $(layout), not $desktop"
}

# start_switched WHAT: the program under --exclusive; the primary shows
# 800x600 at its place, the other output is as it was, and the window with
# its picture covers the primary.
start_switched() {
  SDL_AUDIODRIVER=dummy "$BUILD_DIR/bramsvig" --exclusive >"$WORK/out.log" 2>"$WORK/err.log" &
  APP_PID=$!
  PIDS+=($APP_PID)
  wait_for_window
  switched "$1" look
  GUARD_PID=$(pgrep -P "$APP_PID" -x bramsvig-guard || true)
  [ -n "$GUARD_PID" ] || fail "$1: the program runs without a guardian"
}

# switched WHAT [look]: and with a look at the picture.
switched() {
  local x=$primary_x place
  for _ in $(seq 50); do [ "$(xorg_output_mode "$primary")" = 800x600 ] && break; sleep 0.1; done
  place=$(xorg_output_place "$primary")
  [ "$place" = "800x600+$x+0" ] || fail "$1: the primary $primary shows $place, not 800x600+$x+0"
  [ "$(xorg_output_place "$other")" = "$other_place" ] ||
    fail "$1: $other shows $(xorg_output_place "$other"), not $other_place as before"
  covers "$(main_window)" "800x600+$x+0" || fail "$1: the window is ${WIDTH}x${HEIGHT} at $X,$Y, not over the primary"
  [ -n "${2:-}" ] || return 0
  sleep 0.5
  screenshot "$WORK/switched.png"
  # The panel's plain face at the primary's left edge.
  [ "$(colours "$WORK/switched.png" "8x60+$((x + 8))+200")" = "#C0C0C0 " ] || fail "$1: the picture is not on the primary"
}

# The primary right of the first output, then left of it (at the origin),
# then right of a 640x480 one.
for case in right left small; do
  case $case in
    right) xrandr --output DUMMY0 --pos 0x0 --output DUMMY1 --pos 1024x0 --primary ;;
    left) xrandr --output DUMMY1 --pos 0x0 --primary --output DUMMY0 --pos 1280x0 ;;
    small) xrandr --output DUMMY0 --mode 640x480 --pos 0x0 --output DUMMY1 --pos 640x0 --primary ;;
  esac
  primary=DUMMY1 other=DUMMY0
  primary_place=$(xorg_output_place "$primary") other_place=$(xorg_output_place "$other")
  primary_x=${primary_place#*+}
  primary_x=${primary_x%+*}
  desktop=$(layout)
  echo "$case: $desktop"

  if [ "$case" = small ]; then
    start_program --exclusive
    wait_for_box 15
    [ -n "$BOX" ] || fail "small monitor: no error box; stderr: $(cat "$WORK/err.log")"
    grep -qx "bramsvig: Display mode cannot be changed (800x600 32bit)" "$WORK/err.log" ||
      fail "small monitor: no display-mode message: $(cat "$WORK/err.log")"
    layout_back "small monitor, the box shown"
    close_box
    kill -s TERM "$APP_PID"
    wait_exit 10
    [ "$APP_RC" -eq 0 ] || fail "small monitor: exit code $APP_RC"
    layout_back "small monitor, the program ended"
    echo "primary right of a small monitor: no switch, every output as it was"
    continue
  fi
  start_switched "primary $case"
  if [ "$case" = right ]; then
    # Back to a window, on the primary: the desktop's layout while windowed.
    win=$(main_window)
    xdotool windowactivate --sync "$win" key F11
    layout_back "F11 to a window"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$X" -ge "$primary_x" ] || fail "F11 to a window: the window is at $X,$Y, off the primary"
    xdotool windowactivate --sync "$win" key F11
    switched "F11 to full screen"
    # Another program takes the focus: the display is given back while away.
    start_other -center "elsewhere"
    xdotool windowactivate --sync "$OTHER"
    layout_back "switched away"
    kill "${PIDS[-1]}"
    xdotool windowactivate --sync "$win"
    switched "back from another program"
    xdotool mousemove $((primary_x + 70)) 582 click 1
    wait_exit 10
    [ "$APP_RC" -eq 0 ] || fail "quit button: exit code $APP_RC"
    layout_back "quit button"
    ! grep -q "mode back" "$WORK/err.log" || fail "quit button: the guardian had to restore the mode"
  else
    kill -s KILL "$APP_PID"
    wait_exit 10
    layout_back "kill -9"
    grep -q "mode back" "$WORK/err.log" || fail "kill -9: the guardian said nothing"
  fi
  wait_gone "$GUARD_PID" 1 || fail "$case: the guardian is still running"
  echo "primary $case: switched alone, every output back"
done
echo "exclusive_monitors: ok"
