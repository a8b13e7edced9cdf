#!/usr/bin/env bash
# The real program under Xvfb: it takes the whole screen (the 1024 x 768 screen
# is the replacement mode), gives the window manager its icons, shows the held
# intro with the logo at the top of the drawing area, and the window-close
# command ends it with exit code 0.
source "$(dirname "$0")/lib/common.bash"

start_display 1024x768x24
start_program
wait_for_window
sleep 1
screenshot "$WORK/shot.png"

win=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] ||
  fail "the window does not cover the screen: ${WIDTH}x${HEIGHT} at $X,$Y"

# The window manager gets the square icons the package installs, at every
# size, not one picture to scale (xprop shows only the start of a long
# property unless told).
sizes=$(xprop -len 1000000 -id "$win" _NET_WM_ICON | sed -nE 's/.*Icon \(([0-9]+) x ([0-9]+)\):.*/\1x\2/p' | tr '\n' ' ')
[ "$sizes" = "16x16 32x32 48x48 64x64 128x128 256x256 " ] || fail "the window's icons are: ${sizes:-none}"

# The 800 x 600 window is scaled by 1.28: the drawing area fills x 366..1023.
convert "$WORK/shot.png" -crop 658x768+366+0 +repage -resize '514x600!' "$WORK/area.png"
"$BUILD_DIR/bramsvig-scene" --ticks 500 --frame 1:"$WORK/held.bmp" --frame 500:"$WORK/main.bmp" >/dev/null
held=$(mae "$WORK/area.png" "$WORK/held.bmp")
main=$(mae "$WORK/area.png" "$WORK/main.bmp")
echo "difference to the held intro frame: $held, to a main-phase frame: $main"
awk -v h="$held" -v m="$main" 'BEGIN { exit !(h < 0.04 && m > 2 * h) }' ||
  fail "the screen does not show the held intro (difference $held, main phase $main)"
# The logo's rows are at the top: they differ from the main-phase frame there.
convert "$WORK/area.png" -crop 514x100+0+0 +repage "$WORK/top.png"
convert "$WORK/held.bmp" -crop 514x100+0+0 +repage "$WORK/held_top.png"
top=$(mae "$WORK/top.png" "$WORK/held_top.png")
awk -v t="$top" 'BEGIN { exit !(t < 0.05) }' || fail "no logo at the top of the drawing area ($top)"

# The window-close command (Alt+F4 through the window manager).
xdotool windowactivate --sync "$win" key alt+F4 || true
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after the window-close command"
[ -z "$(main_window)" ] || fail "the window is still there"
[ ! -s "$WORK/err.log" ] || fail "unexpected messages: $(cat "$WORK/err.log")"
echo "startup: ok"
