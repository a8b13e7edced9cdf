#!/usr/bin/env bash
# Started with standard output and error closed, as some launchers start
# programs: the lines the program prints must not land in its X connection
# (which would take the free descriptor), so a click on the quit button
# still ends it at once with exit code 0, instead of a hang in Xlib's close.
source "$(dirname "$0")/lib/common.bash"

start_xvfb 800x600x24
for closed in "2>&-" ">&- 2>&-"; do
  # --verbose prints at start-up, the first thing the X stream would get.
  case $closed in
    "2>&-") SDL_AUDIODRIVER=dummy "$BUILD_DIR/bramsvig" --verbose >"$WORK/out.log" 2>&- & ;;
    ">&- 2>&-") SDL_AUDIODRIVER=dummy "$BUILD_DIR/bramsvig" --verbose >&- 2>&- & ;;
  esac
  APP_PID=$!
  PIDS+=($APP_PID)
  wait_for_window
  sleep 0.3
  xdotool mousemove 70 582 click 1
  # The fault is a hang for good; a loaded machine gets a few seconds.
  wait_exit 5
  [ "$APP_RC" -eq 0 ] || fail "$closed: exit code $APP_RC after a click on the quit button"
  echo "$closed: ended with exit code 0"
done
echo "closed_streams: ok"
