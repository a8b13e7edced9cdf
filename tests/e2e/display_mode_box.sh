#!/usr/bin/env bash
# On a 640 x 480 screen no mode can be had: exactly one error box with the
# display-mode text, then the program runs on with its panel and closes cleanly.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

start_display 640x480x24
start_program

wait_for_box 15
box=$BOX
[ -n "$box" ] || fail "the error box is not shown; stderr: $(cat "$WORK/err.log")"
expect_grey_box box
grep -qx "bramsvig: Display mode cannot be changed (800x600 32bit)" "$WORK/err.log" ||
  fail "no display-mode message: $(cat "$WORK/err.log")"

xdotool key --window "$box" Return || true
xdotool windowactivate "$box" key Return 2>/dev/null || true
for _ in $(seq 50); do
  xprop -id "$box" WM_NAME >/dev/null 2>&1 || break
  sleep 0.1
done
xprop -id "$box" WM_NAME >/dev/null 2>&1 && fail "the box did not close"
[ "$(wc -l <"$WORK/err.log")" -eq 1 ] || fail "more than one message: $(cat "$WORK/err.log")"
sleep 1
kill -0 "$APP_PID" || fail "the program ended after the box"
screenshot "$WORK/after.png"
# The plain button-face drawing area shows where the window lies.
convert "$WORK/after.png" -format '%[pixel:p{600,300}]' info: | grep -qE 'srgb\(192,192,192\)|#C0C0C0|gray\(192\)' ||
  fail "no plain drawing area: $(convert "$WORK/after.png" -format '%[pixel:p{600,300}]' info:)"

main=$(main_window)
xdotool windowactivate --sync "$main" key alt+F4 || true
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC"
echo "display_mode_box: ok"
