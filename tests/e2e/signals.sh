#!/usr/bin/env bash
# SIGTERM and SIGINT act as a close request: the program gives the screen back
# and ends with exit code 0.
source "$(dirname "$0")/lib/common.bash"

start_display 1024x768x24
for signal in TERM INT; do
  # A background job of a script starts with SIGINT ignored; a program run
  # from a terminal has it at its default, so give it that.
  SDL_AUDIODRIVER=dummy perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV' "$BUILD_DIR/bramsvig" \
    >"$WORK/out.log" 2>"$WORK/err.log" &
  APP_PID=$!
  PIDS+=($APP_PID)
  wait_for_window
  sleep 0.5
  kill -s "$signal" "$APP_PID"
  wait_exit 10
  [ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after SIG$signal"
  [ -z "$(main_window)" ] || fail "the window is still there after SIG$signal"
  [ ! -s "$WORK/err.log" ] || fail "messages after SIG$signal: $(cat "$WORK/err.log")"
done
echo "signals: ok"
