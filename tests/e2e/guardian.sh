#!/usr/bin/env bash
# The display guardian on a real X server with modes (Xorg, dummy driver):
# a stand-in for the program switches the 1024x768 screen to 800x600 and is
# ended in each way a program can end; 2 s later the screen shows 1024x768
# again and no guardian process is left. Disarmed, the guardian touches
# nothing.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/xorg.bash"
PROBE="$BUILD_DIR/guardian_probe"
ulimit -c 0  # the SIGSEGV case leaves no core file

[ "$(env -u DISPLAY "$PROBE")" = "no guardian" ] || fail "the guardian started without a display"

start_xorg_dummy 1024x768

# start_probe [MODE]: the probe in a session of its own (so a signal to its
# process group reaches it as Ctrl+C would), with SIGINT at its default;
# sets PROBE_PID and WATCHER_PID once it printed "ready".
start_probe() {
  : >"$WORK/probe.out"
  setsid perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV' "$PROBE" "$@" >"$WORK/probe.out" 2>"$WORK/probe.err" &
  PIDS+=($!)
  disown  # its death by a signal is the point, not news for the log
  for _ in $(seq 100); do grep -q '^ready' "$WORK/probe.out" && break; sleep 0.05; done
  grep -q '^ready' "$WORK/probe.out" || fail "the probe did not start: $(cat "$WORK/probe.out" "$WORK/probe.err")"
  read -r _ PROBE_PID _ WATCHER_PID <"$WORK/probe.out"
  # Its standard streams and its end of the socket pair, nothing else: an
  # inherited X socket would keep a dead program's window on the server.
  local fds
  fds=$(ls /proc/"$WATCHER_PID"/fd | sort -n | tr '\n' ' ')
  [ "$fds" = "0 1 2 3 " ] || fail "the guardian holds descriptors $fds: $(ls -l /proc/"$WATCHER_PID"/fd)"
}

# back_within_2s WHAT: after the probe is gone, 1024x768 comes back within 2 s
# and the guardian ends.
back_within_2s() {
  wait_gone "$PROBE_PID" 5 || fail "$1: the probe did not end"
  expect_screen_within_2s 1024x768 "$1"
  wait_gone "$WATCHER_PID" 2 || fail "$1: the guardian is still running"
}

# The ways a program dies without giving the mode back. SIGINT goes to the
# whole process group, as Ctrl+C in a terminal sends it.
for way in KILL SEGV HUP TERM INT; do
  start_probe 800x600
  [ "$(xorg_output_mode)" = 800x600 ] || fail "the probe did not switch the mode: $(xorg_output_mode)"
  if [ "$way" = TERM ]; then
    # Signals meant for the program (or its terminal's group) leave the guardian be.
    for signal in INT HUP QUIT TERM TSTP; do kill -s "$signal" "$WATCHER_PID"; done
    sleep 0.2
    ! gone "$WATCHER_PID" && [ "$(ps -o stat= -p "$WATCHER_PID" | cut -c1)" != T ] ||
      fail "the guardian did not outlive signals sent to it"
  fi
  if [ "$way" = INT ]; then kill -s INT -- "-$PROBE_PID"; else kill -s "$way" "$PROBE_PID"; fi
  back_within_2s "SIG$way"
  grep -q "has its 1024x768 mode back" "$WORK/probe.err" || fail "SIG$way: the guardian did not say it restored"
done

# A mode change that also resized the screen (RandR 1.1, as xrandr -s does).
start_probe
xrandr -s 800x600
expect_screen_within_2s 800x600 "xrandr -s"
kill -s KILL "$PROBE_PID"
back_within_2s "xrandr -s, then SIGKILL"

# A clean quit: the program put the mode back itself and disarmed.
start_probe 800x600
kill -s USR1 "$PROBE_PID"
back_within_2s "clean quit"
grep -q '^disarmed' "$WORK/probe.out" || fail "clean quit: the probe did not disarm"
[ ! -s "$WORK/probe.err" ] || fail "clean quit: messages: $(cat "$WORK/probe.err")"

# Disarmed with the mode still switched: the guardian leaves it alone.
start_probe 800x600
kill -s USR2 "$PROBE_PID"
wait_gone "$PROBE_PID" 5 || fail "disarmed: the probe did not end"
wait_gone "$WATCHER_PID" 2 || fail "disarmed: the guardian is still running"
sleep 0.5
[ "$(xorg_output_mode)" = 800x600 ] || fail "disarmed: the guardian changed the mode to $(xorg_output_mode)"
xrandr --output DUMMY0 --mode 1024x768
echo "guardian: ok"
