#!/usr/bin/env bash
# A bare X server, no window manager (a kiosk, xinit): nobody places the
# window, so the program covers the screen itself. At 1920 x 1080 the held
# intro shows scaled by 1.8 between black bars, and a click where the scaled
# quit button is ends the program with exit code 0. At 640 x 480 the
# display-mode box is centred and wholly on the screen, and SIGTERM or SIGHUP
# ends the program with exit code 0 while the box is open.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

start_xvfb 1920x1080x24
xvfb=${PIDS[-1]}
"$BUILD_DIR/bramsvig-scene" --ticks 1 --frame 1:"$WORK/held.bmp" >/dev/null
start_program
wait_for_window
win=$(main_window)
covers "$win" 1920x1080+0+0 || fail "the window does not cover the screen: ${WIDTH}x${HEIGHT} at $X,$Y"
# The intro holds for 1.4 s from its first tick: the screen is read as soon
# as that first frame is up, not after a fixed wait a busy machine outlasts.
deadline=$((SECONDS + 10))
while :; do
  screenshot "$WORK/shot.png"
  convert "$WORK/shot.png" -crop 925x1080+755+0 +repage -resize '514x600!' "$WORK/area.png"
  held=$(mae "$WORK/area.png" "$WORK/held.bmp")
  below "$held" 0.04 && break
  [ "$SECONDS" -lt "$deadline" ] || fail "the drawing area does not show the held intro scaled (difference $held)"
done

# Scale 1.8, the picture at x 240..1679: black bars beside it, the panel's
# plain face at its left (logical 8..16, 200..260) and the drawing area
# (logical x 286..799) showing the held intro.
[ "$(max_of "$WORK/shot.png" 240x1080+0+0)" = 0 ] && [ "$(max_of "$WORK/shot.png" 240x1080+1680+0)" = 0 ] ||
  fail "the bars beside the picture are not black"
face=$(colours "$WORK/shot.png" 15x108+254+360)
[ "$face" = "#C0C0C0 " ] || fail "the panel's face is not where the scaled panel is: $face"

read -r x y < <(on_screen 1920 1080 70 582)
xdotool mousemove "$x" "$y" click 1
wait_exit 5
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after a click on the scaled quit button at $x,$y"
[ ! -s "$WORK/err.log" ] || fail "unexpected messages: $(cat "$WORK/err.log")"
kill "$xvfb"
echo "1920x1080: covered, held intro at a difference of $held, the quit button at $x,$y quits"

# 640 x 480: no mode fits.
start_xvfb 640x480x24
for signal in TERM HUP; do
  start_program
  wait_for_box 10
  [ -n "$BOX" ] || fail "the error box is not shown; stderr: $(cat "$WORK/err.log")"
  grep -qx "bramsvig: Display mode cannot be changed (800x600 32bit)" "$WORK/err.log" ||
    fail "no display-mode message: $(cat "$WORK/err.log")"
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$BOX")"
  echo "box: ${WIDTH}x${HEIGHT} at $X,$Y"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 640 ] && [ $((Y + HEIGHT)) -le 480 ] ||
    fail "the box is not wholly on the 640x480 screen: ${WIDTH}x${HEIGHT} at $X,$Y"
  # Centred across; down, SDL leaves a third of the free height above a
  # dialog, as desktops commonly do; exactly centred is as good.
  dx=$((X + WIDTH / 2 - 320))
  [ "${dx#-}" -le 20 ] && [ "$Y" -ge $(((480 - HEIGHT) / 3 - 20)) ] && [ "$Y" -le $(((480 - HEIGHT) / 2 + 20)) ] ||
    fail "the box is not centred: ${WIDTH}x${HEIGHT} at $X,$Y"
  # Behind it the window still covers the screen, so the panel is in reach.
  eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
  [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] ||
    fail "behind the box the window is ${WIDTH}x${HEIGHT} at $X,$Y"

  kill -s "$signal" "$APP_PID"
  wait_exit 2
  [ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after SIG$signal with the box open"
  [ -z "$(any_box)" ] || fail "the box stays on the screen after SIG$signal"
  echo "SIG$signal with the box open: exit code 0"
done
echo "no_window_manager: ok"
