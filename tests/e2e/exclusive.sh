#!/usr/bin/env bash
# --exclusive on a real X server with modes (Xorg, dummy driver, 1024x768
# desktop with an 800x600 mode): the screen shows 800x600 while the program
# runs and 1024x768 again after every way out: the quit button, the
# window-close command (Alt+F4 through the window manager), SIGTERM,
# SIGINT, SIGHUP, SIGQUIT, a crash (SIGSEGV) and kill -9 (the last ones
# through the guardian). Without the option the mode stays as it is.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/xorg.bash"
ulimit -c 0  # SIGQUIT and SIGSEGV dump core by default

start_xorg_dummy 1024x768
start_wm

# start_exclusive WHAT: the program with SIGINT and SIGQUIT at their defaults,
# as from a terminal (a background job of a script starts with them ignored);
# waits for the mode switch and notes the guardian's pid.
start_exclusive() {
  SDL_AUDIODRIVER=dummy perl -e '$SIG{INT} = $SIG{QUIT} = "DEFAULT"; exec @ARGV' "$BUILD_DIR/bramsvig" --exclusive \
    >"$WORK/out.log" 2>"$WORK/err.log" &
  APP_PID=$!
  PIDS+=($APP_PID)
  wait_for_window
  for _ in $(seq 50); do [ "$(xorg_output_mode)" = 800x600 ] && break; sleep 0.1; done
  [ "$(xorg_output_mode)" = 800x600 ] || fail "$1: the output shows $(xorg_output_mode) while the program runs"
  GUARD_PID=$(pgrep -P "$APP_PID" -x bramsvig-guard || true)
  [ -n "$GUARD_PID" ] || fail "$1: the program runs without a guardian"
  sleep 0.5
}

# desktop_back WHAT: within 2 s of the end the output shows 1024x768 on a
# 1024x768 screen, and no guardian is left.
desktop_back() {
  expect_screen_within_2s 1024x768 "$1"
  wait_gone "$GUARD_PID" 1 || fail "$1: the guardian is still running"
}

start_exclusive "quit button"
xdotool mousemove 70 582 click 1
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "quit button: exit code $APP_RC"
desktop_back "quit button"
! grep -q "mode back" "$WORK/err.log" || fail "quit button: the guardian had to restore the mode"

start_exclusive "window-close"
xdotool windowactivate --sync "$(main_window)" key alt+F4 || true
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "window-close: exit code $APP_RC"
desktop_back "window-close"

for signal in TERM INT HUP QUIT SEGV KILL; do
  start_exclusive "SIG$signal"
  kill -s "$signal" "$APP_PID"
  wait_exit 10
  desktop_back "SIG$signal (exit code $APP_RC)"
  # The quit signals are close requests: the program gives the mode back
  # itself. The others end it at once, and the guardian does (and says so).
  if [[ $signal =~ ^(TERM|INT|HUP)$ ]]; then
    [ "$APP_RC" -eq 0 ] || fail "SIG$signal: exit code $APP_RC"
    ! grep -q "mode back" "$WORK/err.log" || fail "SIG$signal: the guardian had to restore the mode"
  else
    grep -q "has its 1024x768 mode back" "$WORK/err.log" || fail "SIG$signal: the guardian said nothing"
  fi
  echo "SIG$signal: exit code $APP_RC, desktop back"
done
# Without --exclusive nothing is switched, so nothing needs guarding.
start_program
wait_for_window
sleep 1
[ "$(xorg_output_mode)" = 1024x768 ] || fail "the default run switched the output to $(xorg_output_mode)"
[ -z "$(pgrep -P "$APP_PID" -x bramsvig-guard)" ] || fail "the default run started a guardian"
kill -s TERM "$APP_PID"
wait_exit 10
echo "exclusive: ok"
