#!/usr/bin/env bash
# --window under a window manager: an ordinary decorated 800 x 600 window with
# the desktop around it; resized to 1000 x 500 the picture is letterboxed
# (black bars left and right) and a click on the scaled quit button quits.
# F11 makes the window cover the screen and F11 again gives the 800 x 600
# window back, and never presses the focused quit button, which Enter would:
# also not right at the start of the default full-screen run.
source "$(dirname "$0")/lib/common.bash"

# client WINDOW: sets X Y WIDTH HEIGHT to the window's inside on the screen
# (xdotool's position of a framed window counts the frame twice).
client() {
  eval "$(xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { print "X=" $2 } /Absolute upper-left Y/ { print "Y=" $2 }
    /Width/ { print "WIDTH=" $2 } /Height/ { print "HEIGHT=" $2 }' | tr -d ' ')"
}
# wait_client WINDOW WIDTH HEIGHT: waits up to 3 s for that inside size.
wait_client() {
  for _ in $(seq 30); do
    client "$1"
    [ "$WIDTH" -eq "$2" ] && [ "$HEIGHT" -eq "$3" ] && return 0
    sleep 0.1
  done
  return 1
}
full_screen() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

start_display 1280x1024x24
screenshot "$WORK/desktop.png"

# --window: decorated, 800 x 600, the desktop still seen around it.
start_program --window
wait_for_window
win=$(main_window)
wait_client "$win" 800 600 || fail "the window's inside is ${WIDTH}x${HEIGHT}, not 800x600"
! full_screen "$win" || fail "--window opened full screen"
top=$(xprop -id "$win" _NET_FRAME_EXTENTS | awk -F', ' '{ print $3 }')
[ "${top:-0}" -gt 0 ] || fail "the window has no title bar: $(xprop -id "$win" _NET_FRAME_EXTENTS)"
sleep 0.5
screenshot "$WORK/window.png"
[ $((Y + HEIGHT)) -lt 1000 ] || fail "the window reaches the screen's bottom: ${WIDTH}x${HEIGHT} at $X,$Y"
# The screen's bottom strip is the desktop's, as before the program started.
convert "$WORK/desktop.png" -crop 1280x24+0+1000 +repage "$WORK/desktop_strip.png"
convert "$WORK/window.png" -crop 1280x24+0+1000 +repage "$WORK/window_strip.png"
[ "$(mae "$WORK/desktop_strip.png" "$WORK/window_strip.png")" = 0 ] || fail "the desktop is covered around the window"

# Resized to 1000 x 500 the picture is 667 x 500 at x 167 of the window.
xdotool windowsize "$win" 1000 500
wait_client "$win" 1000 500 || fail "the window was not resized: ${WIDTH}x${HEIGHT}"
sleep 0.5
screenshot "$WORK/resized.png"
[ "$(max_of "$WORK/resized.png" "160x500+$X+$Y")" = 0 ] &&
  [ "$(max_of "$WORK/resized.png" "160x500+$((X + 840))+$Y")" = 0 ] || fail "no black bars beside the resized picture"
[ "$(max_of "$WORK/resized.png" "600x500+$((X + 200))+$Y")" != 0 ] || fail "no picture between the bars"

# F11 covers the screen, F11 again gives the ordinary window back; neither
# quits.
for want in 1280x1024 800x600; do
  xdotool windowactivate --sync "$win" key F11
  wait_client "$win" "${want%x*}" "${want#*x}" || fail "after F11 the window is ${WIDTH}x${HEIGHT}, not $want"
  kill -0 "$APP_PID" 2>/dev/null || fail "F11 ended the program"
done
# The window manager may apply the size before the place: wait for both.
for _ in $(seq 30); do
  client "$win"
  [ "$X" -gt 0 ] && [ "$Y" -gt 0 ] && ! full_screen "$win" && break
  sleep 0.1
done
[ "$X" -gt 0 ] && [ "$Y" -gt 0 ] && ! full_screen "$win" || fail "the second F11 did not leave full screen: ${WIDTH}x${HEIGHT} at $X,$Y"

xdotool windowsize "$win" 1000 500
wait_client "$win" 1000 500 || fail "the window was not resized again: ${WIDTH}x${HEIGHT}"
read -r x y < <(on_screen 1000 500 70 582)
xdotool mousemove $((X + x)) $((Y + y)) click 1
wait_exit 5
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after a click on the scaled quit button at $x,$y of the window"
[ ! -s "$WORK/err.log" ] || fail "unexpected messages: $(cat "$WORK/err.log")"
echo "--window: 800x600 with a title bar, letterboxed at 1000x500, F11 there and back, the scaled quit button quits"

# The default run: F11 right at the start leaves full screen and does not
# quit; Enter, sent the same way, still does (the keys reach the program).
start_program
wait_for_window
win=$(main_window)
xdotool windowactivate --sync "$win" key F11
wait_client "$win" 800 600 || fail "F11 at the start: the window is ${WIDTH}x${HEIGHT}, not 800x600"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "F11 at the start ended the program"
xdotool windowactivate --sync "$win" key Return
wait_exit 5
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after Enter"
echo "default run: F11 at the start gives an 800x600 window, Enter then quits"
echo "window_mode: ok"
