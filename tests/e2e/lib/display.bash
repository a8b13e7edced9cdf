# start_xvfb and start_display for the end-to-end tests and the package check. The caller
# provides WORK (a scratch folder), PIDS (processes to end) and fail.

# start_xvfb WIDTHxHEIGHTxDEPTH: a fresh X server alone; sets DISPLAY.
start_xvfb() {
  local screen=$1 n="" part
  # Xvfb picks a free display number itself and reports it, so tests that
  # run at the same time never share a server.
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  # Xvfb writes the number and its newline apart: a read that times out in
  # between keeps the digits read so far, and the next one gets the rest.
  for _ in $(seq 100); do
    if read -r -t 0.1 part <&"$fd"; then
      n+=$part
      break
    fi
    n+=$part
  done
  exec {fd}<&-
  [ -n "$n" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
}

# start_display WIDTHxHEIGHTxDEPTH: a fresh X server and a window manager, as
# on a desktop; sets DISPLAY.
start_display() {
  start_xvfb "$1"
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  sleep 0.5
}
