#!/usr/bin/env bash
# The program on Wayland, under weston nested in Xvfb: it gets past SDL_Init,
# shows its window, keeps running, and SIGTERM ends it with exit code 0; a
# compositor SDL cannot start on gets one line of explanation, not a crash.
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
  grep -q "^Bramsvig cannot start: SDL's wayland driver crashed while starting" "$WORK/err2.log" ||
    fail "no one-line reason for the failed start: $(cat "$WORK/err2.log")"
fi
echo "wayland_smoke: ok"
