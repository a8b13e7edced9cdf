#!/usr/bin/env bash
# Where the window goes on small screens and on two monitors.
# --window under a window manager on a 1024 x 600 and an 800 x 480 screen:
# the ordinary window, frame and all, lies wholly on the screen, centred
# across, its picture shrunk whole, also after F11 there and back.
# Two monitors on one X screen (xrandr --setmonitor), the right one the
# primary: with no window manager the full-screen picture covers the primary
# only, unscaled, not centred across the seam; with one, F11 back to a window
# keeps the window on the primary, where it was full screen.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

# frame WINDOW: sets X Y WIDTH HEIGHT to the window's outside, frame and all.
frame() {
  local extents l r t b
  eval "$(xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { print "X=" $2 } /Absolute upper-left Y/ { print "Y=" $2 }
    /Width/ { print "WIDTH=" $2 } /Height/ { print "HEIGHT=" $2 }' | tr -d ' ')"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -nE 's/.*= ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)/\1 \2 \3 \4/p')
  read -r l r t b <<<"${extents:-0 0 0 0}"
  X=$((X - l)) Y=$((Y - t)) WIDTH=$((WIDTH + l + r)) HEIGHT=$((HEIGHT + t + b))
}
# expect_within LEFT TOP RIGHT BOTTOM WHAT: the main window's outside lies
# in that rectangle within 3 s.
expect_within() {
  for _ in $(seq 30); do
    frame "$win"
    [ "$X" -ge "$1" ] && [ "$Y" -ge "$2" ] && [ $((X + WIDTH)) -le "$3" ] && [ $((Y + HEIGHT)) -le "$4" ] && return 0
    sleep 0.1
  done
  fail "$5: the window is ${WIDTH}x${HEIGHT} at $X,$Y, not within $1,$2 .. $3,$4"
}

for screen in 1024x600 800x480; do
  start_xvfb "${screen}x24"
  xvfb=${PIDS[-1]}
  start_wm
  w=${screen%x*} h=${screen#*x}
  start_program --window
  wait_for_window
  win=$(main_window)
  sleep 0.5
  expect_within 0 0 "$w" "$h" "--window on $screen"
  left=$X right=$((w - X - WIDTH))
  [ $((left - right)) -le 2 ] && [ $((right - left)) -le 2 ] || fail "$screen: not centred across: $left left, $right right"
  for step in there back; do
    xdotool windowactivate --sync "$win" key F11
    sleep 1
  done
  expect_within 0 0 "$w" "$h" "--window on $screen, F11 there and back"
  kill "$APP_PID"
  wait_exit 5
  [ "$APP_RC" -eq 0 ] || fail "$screen: exit code $APP_RC"
  kill "$xvfb"
  echo "$screen: the window, ${WIDTH}x${HEIGHT} with its frame at $X,$Y, lies on the screen"
done

# Two 800 x 600 monitors side by side, the right one the primary.
start_xvfb 1600x600x24
xvfb=${PIDS[-1]}
xrandr --setmonitor left 800/211x600/159+0+0 screen >/dev/null
xrandr --setmonitor '*right' 800/211x600/159+800+0 none >/dev/null
start_program
wait_for_window
win=$(main_window)
covers "$win" 800x600+800+0 || fail "no window manager: the window is ${WIDTH}x${HEIGHT} at $X,$Y, not the right monitor's 800x600 at 800,0"
sleep 1
screenshot "$WORK/monitors.png"
# Unscaled on the right monitor: the panel's plain face at its left, the
# left monitor untouched (black).
face=$(colours "$WORK/monitors.png" 8x60+808+200)
[ "$face" = "#C0C0C0 " ] || fail "no window manager: the panel's face is not at the right monitor's left: $face"
[ "$(max_of "$WORK/monitors.png" 800x600+0+0)" = 0 ] || fail "no window manager: the picture reaches the left monitor"
kill "$APP_PID"
wait_exit 5
[ "$APP_RC" -eq 0 ] || fail "no window manager, two monitors: exit code $APP_RC"
echo "no window manager, two monitors: the picture covers the primary"

start_wm
start_program
wait_for_window
win=$(main_window)
sleep 1
xdotool windowactivate --sync "$win" key F11
sleep 1
expect_within 800 0 1600 600 "F11 back to a window from full screen on the right monitor"
kill "$APP_PID"
wait_exit 5
[ "$APP_RC" -eq 0 ] || fail "two monitors: exit code $APP_RC"
kill "$xvfb"
echo "two monitors: F11 back to a window keeps it on the right monitor"
echo "screen_fit: ok"
