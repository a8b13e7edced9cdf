#!/usr/bin/env bash
# The main window destroyed from outside (xdotool windowclose, as xkill or a
# crashed window manager would): the program ends within 3 s with exit code
# 0, says nothing on stderr (no Xlib error dump) and leaves no process
# behind. A hang here came once in a few runs, so each server sees five,
# each closed at another moment of the intro.
source "$(dirname "$0")/lib/common.bash"

for server in openbox bare; do
  if [ "$server" = openbox ]; then start_display 1024x768x24; else start_xvfb 1024x768x24; fi
  for delay in 0.2 0.5 0.9 1.4 2; do
    echo "$server: closing the window ${delay}s after it came"
    # A session of its own (setsid execs in place: a background job is no
    # group leader), so whatever the program started can be found after it.
    SDL_AUDIODRIVER=dummy setsid "$BUILD_DIR/bramsvig" >"$WORK/out.log" 2>"$WORK/err.log" &
    APP_PID=$!
    PIDS+=($APP_PID)
    wait_for_window
    [ "$(ps -o comm= -p "$APP_PID")" = bramsvig ] || fail "setsid did not exec in place"
    sleep "$delay"
    xdotool windowclose "$(main_window)"
    wait_exit 3
    [ "$APP_RC" -eq 0 ] || fail "$server, closed after ${delay}s: exit code $APP_RC; stderr: $(cat "$WORK/err.log")"
    [ ! -s "$WORK/err.log" ] || fail "$server, closed after ${delay}s: messages: $(cat "$WORK/err.log")"
    left=$(pgrep -s "$APP_PID" || true)
    [ -z "$left" ] || fail "$server, closed after ${delay}s: processes left: $(ps -o pid,args -p "$left")"
  done
  echo "$server: five windows closed from outside, each run ended with 0"
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  PIDS=()
done
echo "outside_close: ok"
