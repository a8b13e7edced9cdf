# start_xvfb and start_display for the end-to-end tests and the package check.
# The caller provides WORK (a scratch folder), PIDS (processes to end) and fail.

# read_display_number FILE PID SECONDS: the display number an X server started
# with -displayfd on FILE (opened for writing) writes once it is ready; empty
# if the server PID ended or SECONDS passed. A file, not a pipe: the server
# writes the number and the newline in two writes, and a read with a timeout
# on a pipe can lose the first.
read_display_number() {
  local file=$1 pid=$2 deadline=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if [ "$(wc -l <"$file")" -ge 1 ]; then
      head -1 "$file"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
}

# start_xvfb WIDTHxHEIGHTxDEPTH: a fresh X server alone; sets DISPLAY.
start_xvfb() {
  local screen=$1 n=""
  # Xvfb picks a free display number itself and reports it, so tests that
  # run at the same time never share a server. -noreset: by default the
  # server starts over whenever its last client leaves (xdpyinfo below, a
  # program a test ended), and a client that connects in that moment is
  # turned away, so the next program would find no display.
  exec {fd}>"$WORK/xvfb.display"
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  exec {fd}>&-
  n=$(read_display_number "$WORK/xvfb.display" "${PIDS[-1]}" 10)
  [ -n "$n" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
}

# start_display WIDTHxHEIGHTxDEPTH: a fresh X server and a window manager, as
# on a desktop; sets DISPLAY.
start_display() {
  start_xvfb "$1"
  start_wm
}

# start_wm [NAME]: a window manager on the current DISPLAY: openbox (the
# default), or mutter, GNOME's, as it runs on X11, with a session bus of its
# own. Returns once it manages the screen: a window manager names itself on
# the root window (_NET_SUPPORTING_WM_CHECK) once it has taken the screen.
start_wm() {
  local wm=${1:-openbox}
  case "$wm" in
    openbox) openbox --sm-disable >"$WORK/$wm.log" 2>&1 & ;;
    mutter) dbus-run-session -- mutter --x11 --replace >"$WORK/$wm.log" 2>&1 & ;;
    *) fail "start_wm: no window manager $wm" ;;
  esac
  local started=$!
  PIDS+=("$started")
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      # mutter's session bus and mutter itself outlive a dbus-run-session
      # that is ended: they are ended with it.
      PIDS+=($(pgrep -P "$started" || true))
      return 0
    fi
    sleep 0.1
  done
  fail "$wm did not start: $(tail -5 "$WORK/$wm.log")"
}
