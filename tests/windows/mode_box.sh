#!/usr/bin/env bash
# On a 640 x 480 screen no 800 x 600 mode can be had: bramsvig.exe under Wine
# shows the system's message box (the stop icon, the display-mode text)
# whole on the screen, says the text on stderr once, and after OK runs on
# with its panel and the plain drawing area; Alt+F4 then ends it with 0.
# (Wine's ALSA driver says on stderr that there is no sound card; that is
# Wine's, not the program's.)
source "$(dirname "$0")/lib/wine.bash"

start_display 640x480x24
start_exe

# The box: the smaller of the windows called Bramsvig.
box=""
for _ in $(seq 200); do
  for id in $(xdotool search --onlyvisible --name '^Bramsvig$' 2>/dev/null); do
    geometry "$id"
    [ "$WIDTH" -lt 640 ] && [ "$HEIGHT" -lt 480 ] && box=$id
  done
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the error box is not shown; stderr: $(cat "$WORK/err.log")"
sleep 1
geometry "$box"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 640 ] && [ $((Y + HEIGHT)) -le 480 ] ||
  fail "the box is not whole on the screen: ${WIDTH}x${HEIGHT} at $X,$Y"
screenshot "$WORK/box.png"
grep -qx "bramsvig: Display mode cannot be changed (800x600 32bit)" <(tr -d '\r' <"$WORK/err.log") ||
  fail "no display-mode message: $(cat "$WORK/err.log")"
echo "the box: ${WIDTH}x${HEIGHT} at $X,$Y"

xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key --window "$box" Return
for _ in $(seq 50); do
  xdotool getwindowname "$box" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool getwindowname "$box" >/dev/null 2>&1 && fail "the box did not close"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after the box"
[ "$(tr -d '\r' <"$WORK/err.log" | grep -vc "^ALSA lib")" -eq 1 ] || fail "more than one message: $(cat "$WORK/err.log")"
screenshot "$WORK/after.png"
# The plain button-face drawing area where the picture would be.
read -r ax ay < <(on_screen 640 480 600 300)
convert "$WORK/after.png" -format "%[pixel:p{$ax,$ay}]" info: | grep -qE 'srgb\(192,192,192\)|#C0C0C0|gray\(192\)' ||
  fail "no plain drawing area: $(convert "$WORK/after.png" -format "%[pixel:p{$ax,$ay}]" info:)"

xdotool windowactivate --sync "$(main_window)" key alt+F4 || true
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC"
echo "mode_box: ok"
