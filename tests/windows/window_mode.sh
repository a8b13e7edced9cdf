#!/usr/bin/env bash
# --window under Wine with a window manager: an ordinary decorated window
# whose inside is 800 x 600, not covering the 1024 x 768 screen; Alt+F4
# ends it with 0.
source "$(dirname "$0")/lib/wine.bash"

start_display 1024x768x24
start_exe --window
wait_for_frames 2
win=$(main_window)
geometry "$win"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "--window: the window is ${WIDTH}x${HEIGHT}"
[ "$Y" -gt 0 ] || fail "--window: the window has no title bar above it (at $X,$Y)"
xdotool windowactivate --sync "$win" key alt+F4 || true
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "--window: exit code $APP_RC after Alt+F4"
echo "window_mode: ok"
