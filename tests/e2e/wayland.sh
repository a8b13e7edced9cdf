#!/usr/bin/env bash
# The program on Wayland, under weston nested in Xvfb (the renderer is the
# only way to the screen there): by default it covers weston's output full
# screen, the held intro scaled by 1.28 with the panel at the left; with
# --window it is an ordinary 800 x 600 window with weston's desktop around
# it; SIGTERM ends either with exit code 0. With a compositor SDL cannot
# start on, or none to reach, the program says so in one line on stderr.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"
source "$(dirname "$0")/lib/wayland.bash"

background="#204060"  # weston's desktop, as start_weston sets it

"$BUILD_DIR/bramsvig-scene" --ticks 1 --frame 1:"$WORK/held.bmp" >/dev/null
start_weston 1024x768
for mode in default --window; do
  option=${mode#default}
  # No DISPLAY: the program can only reach the screen through weston.
  env -u DISPLAY SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$BUILD_DIR/bramsvig" $option \
    >"$WORK/out.log" 2>"$WORK/err.log" &
  APP_PID=$!
  PIDS+=($APP_PID)
  wait_for_wayland_window
  # A full-screen window first shows at its own size, then takes the output.
  want="0 0 1024 768 fullscreen"
  [ "$mode" = --window ] && want="800 600 normal"
  for _ in $(seq 30); do
    [ "$mode" = --window ] && [ "$(cut -d' ' -f3- <<<"$WINDOW")" = "$want" ] && break
    [ "$WINDOW" = "$want" ] && break
    sleep 0.1
    WINDOW=$(wayland_window)
  done
  echo "$mode: window under weston (x y w h layer): $WINDOW"
  sleep 1
  kill -0 "$APP_PID" 2>/dev/null || fail "$mode: the program ended under weston; stderr: $(cat "$WORK/err.log")"
  screenshot "$WORK/shot$option.png"
  if [ "$mode" = default ]; then
    [ "$WINDOW" = "$want" ] || fail "the window does not cover weston's output full screen: $WINDOW"
    # Scale 1.28, no bars: the panel's plain face at logical 8..16, 200..260,
    # and the kitchen's cupboards (logical rows 420..599 of the drawing area,
    # below the intro's logo) as in the runner's held intro frame.
    [ "$(colours "$WORK/shot.png" 10x76+11+257)" = "#C0C0C0 " ] || fail "no panel face at the scaled panel's place"
    convert "$WORK/shot.png" -crop 658x230+366+538 +repage -resize '514x180!' "$WORK/cupboards.png"
    convert "$WORK/held.bmp" -crop 514x180+0+420 +repage "$WORK/held_cupboards.png"
    diff=$(mae "$WORK/cupboards.png" "$WORK/held_cupboards.png")
    below "$diff" 0.05 || fail "the scaled drawing area does not show the kitchen (difference $diff)"
    [ "$(convert "$WORK/shot.png" -fill black +opaque "$background" -fill white -opaque "$background" -format '%[max]' info:)" = 0 ] ||
      fail "weston's desktop shows beside the picture"
  else
    [ "$(cut -d' ' -f3- <<<"$WINDOW")" = "$want" ] || fail "--window is not an ordinary 800x600 window: $WINDOW"
    [ "$(colours "$WORK/shot--window.png" 24x24+1000+744)" = "$background " ] ||
      fail "weston's desktop is not seen beside the window"
  fi
  kill -s TERM "$APP_PID"
  wait_exit 10
  [ "$APP_RC" -eq 0 ] || fail "$mode: exit code $APP_RC after SIGTERM under weston; stderr: $(cat "$WORK/err.log")"
  [ -z "$(wayland_window)" ] || fail "$mode: the window is still there after SIGTERM"
done

# Under weston's headless backend (no keyboard, no pointer) Debian's SDL dies
# inside SDL_Init: the program says so in one line instead of a bare signal.
env -u WAYLAND_DISPLAY weston --backend=headless-backend.so --socket="headless-$$" >"$WORK/headless.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/headless-$$" ] && break; sleep 0.1; done
rc=0
env -u DISPLAY WAYLAND_DISPLAY="headless-$$" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy timeout 20 \
  "$BUILD_DIR/bramsvig" >"$WORK/out2.log" 2>"$WORK/err2.log" || rc=$?
[ "$rc" -eq 1 ] || [ "$rc" -eq 0 ] || fail "under a compositor without input devices: exit code $rc; stderr: $(cat "$WORK/err2.log")"
if [ "$rc" -eq 1 ]; then
  grep -q "^bramsvig: cannot start: SDL's wayland driver crashed while starting" "$WORK/err2.log" ||
    fail "no one-line reason for the failed start: $(cat "$WORK/err2.log")"
fi

# No compositor at the given socket, with and without a runtime folder:
# one line on stderr, no libwayland chatter before it, and a failure code.
for runtime in set unset; do
  rc=0
  if [ "$runtime" = set ]; then keep=(); else keep=(-u XDG_RUNTIME_DIR); fi
  env -u DISPLAY "${keep[@]}" WAYLAND_DISPLAY=no-compositor-here SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
    timeout 20 "$BUILD_DIR/bramsvig" >"$WORK/out.log" 2>"$WORK/err.log" || rc=$?
  [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "no compositor, XDG_RUNTIME_DIR $runtime: exit code $rc"
  [ "$(wc -l <"$WORK/err.log")" -eq 1 ] && grep -qi wayland "$WORK/err.log" ||
    fail "no compositor, XDG_RUNTIME_DIR $runtime: not one line on wayland: $(cat "$WORK/err.log")"
  echo "no compositor, XDG_RUNTIME_DIR $runtime: exit code $rc, $(cat "$WORK/err.log")"
done
echo "wayland: ok"
