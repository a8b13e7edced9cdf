#!/usr/bin/env bash
# bramsvig.exe under Wine on an 800 x 600 screen: the window covers the
# screen, and with the loop held after a tick (the tests' hold) the drawing
# area shows the scene runner's frame of that tick for the same seed, pixel
# for pixel: the logo falling and the cook after the intro. --verbose says
# which way the picture goes to the screen and why: OpenGL on Xvfb is a
# software rasterizer, so the window's framebuffer. Alt+F4 ends it with 0.
source "$(dirname "$0")/lib/wine.bash"

start_xvfb 800x600x24
seed=7
for tick in 40 500; do
  "$BUILD_DIR/bramsvig-scene" --seed "$seed" --ticks "$tick" --frame "$tick:$WORK/frame-$tick.bmp" >/dev/null
  BRAMSVIG_HOLD_AFTER=$tick start_exe --seed "$seed" --verbose
  wait_for_window
  win=$(main_window)
  geometry "$win"
  [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] ||
    fail "tick $tick: the window does not cover the screen: ${WIDTH}x${HEIGHT} at $X,$Y"
  wait_for_area "$WORK/shot-$tick" "$WORK/frame-$tick.bmp" 286 0 $((tick / 50 + 30))
  echo "tick $tick: the drawing area is the runner's frame"
  grep -q "presenting through the framebuffer (OpenGL renders with llvmpipe" "$WORK/err.log" ||
    fail "tick $tick: --verbose did not name the framebuffer and llvmpipe: $(cat "$WORK/err.log")"
  xdotool key --window "$win" alt+F4 2>/dev/null
  wait_exit 20
  [ "$APP_RC" -eq 0 ] || fail "tick $tick: exit code $APP_RC after Alt+F4"
done
echo "picture: ok"
