#!/usr/bin/env bash
# The program on Wayland, under weston nested in Xvfb: it gets past SDL_Init,
# shows its window, keeps running, and SIGTERM ends it with exit code 0.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/wayland.bash"

start_weston 1024x768
# No DISPLAY: the program can only reach the screen through weston.
env -u DISPLAY SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$BUILD_DIR/bramsvig" \
  >"$WORK/out.log" 2>"$WORK/err.log" &
APP_PID=$!
PIDS+=($APP_PID)
wait_for_wayland_window
echo "window under weston (x y w h layer): $WINDOW"
sleep 2
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended under weston; stderr: $(cat "$WORK/err.log")"
screenshot "$WORK/shot.png"
kill -s TERM "$APP_PID"
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after SIGTERM under weston; stderr: $(cat "$WORK/err.log")"
[ -z "$(wayland_window)" ] || fail "the window is still there after SIGTERM"
echo "wayland_smoke: ok"
