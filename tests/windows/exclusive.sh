#!/usr/bin/env bash
# --exclusive under Wine on a real X server with modes (Xorg, dummy driver,
# a 1024x768 desktop with an 800x600 mode): the output shows 800x600 while
# the program runs, and 1024x768 again after Afslut and after Alt+F4. On
# Windows the mode, set with CDS_FULLSCREEN, also comes back when the
# process is killed; Wine 8 does not do that (after kill -9 the output stays
# at 800x600, even once the Wine session has ended), so that is not tested
# here. Without the option the mode stays as it is.
source "$(dirname "$0")/lib/wine.bash"
source "$SOURCE_DIR/tests/e2e/lib/xorg.bash"

start_xorg_dummy 1024x768
start_wm

# start_exclusive WHAT: waits for the mode switch.
start_exclusive() {
  start_exe --exclusive
  wait_for_window
  for _ in $(seq 100); do [ "$(xorg_output_mode)" = 800x600 ] && break; sleep 0.1; done
  [ "$(xorg_output_mode)" = 800x600 ] || fail "$1: the output shows $(xorg_output_mode) while the program runs"
  # Wine places the window over the new mode after the switch, in its own time.
  for _ in $(seq 50); do
    geometry "$(main_window)"
    [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] && break
    sleep 0.1
  done
  [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] ||
    fail "$1: the window is ${WIDTH}x${HEIGHT} at $X,$Y, not over the 800x600 mode"
  sleep 2
}

start_exclusive "Afslut"
xdotool mousemove 70 582 click 1
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "Afslut: exit code $APP_RC"
expect_screen_within_2s 1024x768 "Afslut"
echo "Afslut: exit 0, the desktop's mode is back"

start_exclusive "Alt+F4"
xdotool windowactivate --sync "$(main_window)" key alt+F4 2>/dev/null || true
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "Alt+F4: exit code $APP_RC"
expect_screen_within_2s 1024x768 "Alt+F4"
echo "Alt+F4: exit 0, the desktop's mode is back"

start_exe
wait_for_frames 2
[ "$(xorg_output_mode)" = 1024x768 ] || fail "without --exclusive the output shows $(xorg_output_mode)"
read -r bx by < <(on_screen 1024 768 70 582)
xdotool mousemove "$bx" "$by" click 1
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "without --exclusive: exit code $APP_RC"
echo "exclusive: ok"
