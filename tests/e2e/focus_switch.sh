#!/usr/bin/env bash
# Switching to another program in the main phase and back counts as losing
# the display, as a minimise does: after the return the drawing area shows
# exactly one black frame, then the animation goes on (seen through the
# preloaded probe, lib/present_probe.c). Meanwhile nothing else changes on
# the desktop: the program's window is not minimised and the screen keeps
# its size.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

build_present_probe
# 800 x 600: the window is unscaled, as the probe and the slider check need.
start_own_display 800x600x24
desktop=$(screen_size)
PROBE=$WORK/probe.log
PRESENT_PROBE_LOG=$PROBE LD_PRELOAD=$WORK/probe.so start_program
wait_for_window
win=$(main_window)
wait_for_main_phase

# Another program takes the focus.
echo "away" >>"$PROBE"
start_other -center "elsewhere"
xmessage=${PIDS[-1]} other=$OTHER
xdotool windowactivate --sync "$other"
[ "$(xdotool getactivewindow)" = "$other" ] || fail "the other program did not get the focus"
sleep 1.5
xprop -id "$win" WM_STATE | grep -q 'window state: Normal' ||
  fail "the window changed while away: $(xprop -id "$win" WM_STATE | tr '\n' ' ')"
[ "$(screen_size)" = "$desktop" ] || fail "the screen is $(screen_size) while away, not $desktop"
kill -0 "$APP_PID" || fail "the program ended while away"

echo "back" >>"$PROBE"
xdotool windowactivate --sync "$win"
wait_drawn_after "$PROBE" back
[ "$(screen_size)" = "$desktop" ] || fail "the screen is $(screen_size) after the return, not $desktop"
kill "$xmessage"

xdotool mousemove 70 582 click 1
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC"
[ ! -s "$WORK/err.log" ] || fail "unexpected messages: $(cat "$WORK/err.log")"
# The window raised before it has the focus may be repainted first, with the
# lost display's black.
expect_black_then_drawn "$PROBE" away back 2
echo "focus_switch: ok"
