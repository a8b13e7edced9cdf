#!/usr/bin/env bash
# No sound card and no sound server: with SDL_AUDIODRIVER unset, "alsa" and
# "pulseaudio" the program starts without a word on stderr and without a
# message box, the intro runs (the logo drops from the top) and it closes with
# exit code 0, the screen in its own mode again. Each run ends another way:
# the quit button, the window-close command, SIGTERM.
# The test does not rely on the machine lacking a card: ALSA reads an empty
# configuration (no "default" device), PulseAudio and PipeWire are pointed at
# sockets that do not exist and may not spawn a server, JACK may not start one.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

mkdir -m 700 "$WORK/runtime"
: >"$WORK/alsa.conf"
printf 'autospawn = no\n' >"$WORK/pulse-client.conf"
nowhere() {
  exec env -u SDL_AUDIODRIVER -u PULSE_COOKIE -u PIPEWIRE_REMOTE \
    XDG_RUNTIME_DIR="$WORK/runtime" PIPEWIRE_RUNTIME_DIR="$WORK/runtime" \
    PULSE_SERVER="unix:$WORK/runtime/no-pulse" PULSE_CLIENTCONFIG="$WORK/pulse-client.conf" \
    ALSA_CONFIG_PATH="$WORK/alsa.conf" JACK_NO_START_SERVER=1 "$@"
}

start_own_display 800x600x24
desktop=$(screen_size)
"$BUILD_DIR/bramsvig-scene" --ticks 150 --frame 1:"$WORK/held.bmp" --frame 150:"$WORK/dropped.bmp" >/dev/null
convert "$WORK/held.bmp" -crop 514x100+0+0 +repage "$WORK/held_top.png"
convert "$WORK/dropped.bmp" -crop 514x100+0+0 +repage "$WORK/dropped_top.png"

for driver in unset alsa pulseaudio; do
  if [ "$driver" = unset ]; then
    nowhere "$BUILD_DIR/bramsvig" >"$WORK/out.log" 2>"$WORK/err.log" &
  else
    nowhere SDL_AUDIODRIVER="$driver" "$BUILD_DIR/bramsvig" >"$WORK/out.log" 2>"$WORK/err.log" &
  fi
  APP_PID=$!
  PIDS+=($APP_PID)
  wait_for_window
  # From about 2 s of ticks on, the logo is below the top 100 rows for the
  # rest of the intro; a loaded machine may need a little longer.
  sleep 2.5
  dropped=""
  for _ in $(seq 12); do
    [ -z "$(any_box)" ] || fail "$driver: a message box: $(cat "$WORK/err.log")"
    screenshot "$WORK/shot-$driver.png"
    convert "$WORK/shot-$driver.png" -crop 514x100+286+0 +repage "$WORK/top.png"
    to_held=$(mae "$WORK/top.png" "$WORK/held_top.png")
    to_dropped=$(mae "$WORK/top.png" "$WORK/dropped_top.png")
    if below "$to_dropped" 0.01 && below 0.05 "$to_held"; then dropped=1; break; fi
    sleep 0.5
  done
  [ -n "$dropped" ] ||
    fail "$driver: the logo has not dropped below the top (difference to the held frame $to_held, to a dropped one $to_dropped)"
  [ -z "$(any_box)" ] || fail "$driver: a message box: $(cat "$WORK/err.log")"
  kill -0 "$APP_PID" || fail "$driver: the program ended by itself"
  case $driver in
    unset) how="a click on the quit button"; xdotool mousemove 70 582 click 1 ;;
    alsa) how="the window-close command"; xdotool windowactivate --sync "$(main_window)" key alt+F4 2>/dev/null || true ;;
    pulseaudio) how="SIGTERM"; kill -TERM "$APP_PID" ;;
  esac
  wait_exit 10
  [ "$APP_RC" -eq 0 ] || fail "$driver: exit code $APP_RC after $how"
  [ -z "$(main_window)" ] || fail "$driver: the window is still there after $how"
  [ ! -s "$WORK/err.log" ] || fail "$driver: messages on stderr: $(cat "$WORK/err.log")"
  expect_desktop_mode "$desktop"
  echo "SDL_AUDIODRIVER $driver: silent, no box, the logo dropped (top rows off the held frame by $to_held), exit code 0 after $how"
done
echo "no_sound_card: ok"
