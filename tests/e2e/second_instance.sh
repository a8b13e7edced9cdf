#!/usr/bin/env bash
# No window manager, and a second instance that comes and quits: X leaves the
# input focus nowhere, so the first instance is inactive and paused. A click
# on it makes it active, as a window manager would, and the animation goes on
# (seen through the preloaded probe, lib/present_probe.c).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

# fresh_after LOG MARK: how many presents brought a new picture after MARK.
fresh_after() { sed -n "/^$2/,\$p" "$1" | awk '$3 == 1' | wc -l; }

build_present_probe
start_xvfb 800x600x24
PROBE=$WORK/probe.log
PRESENT_PROBE_LOG=$PROBE LD_PRELOAD=$WORK/probe.so start_program
first=$APP_PID
wait_for_window
sleep 1

start_program
second=$APP_PID
for _ in $(seq 50); do
  [ "$(xdotool search --onlyvisible --name '^Bramsvig$' | wc -l)" -ge 2 ] && break
  sleep 0.1
done
sleep 1
kill "$second"
wait_exit 5
[ "$APP_RC" -eq 0 ] || fail "the second instance: exit code $APP_RC"

# The precondition: the first instance is left without the focus, paused.
echo "quit" >>"$PROBE"
sleep 1
[ "$(fresh_after "$PROBE" quit)" -le 1 ] || fail "the first instance was not left inactive; nothing to mend here"

echo "click" >>"$PROBE"
xdotool mousemove 540 300 click 1
for _ in $(seq 100); do
  [ "$(fresh_after "$PROBE" click)" -ge 5 ] && break
  sleep 0.1
done
[ "$(fresh_after "$PROBE" click)" -ge 5 ] || fail "after a click the first instance stays paused"

APP_PID=$first
xdotool mousemove 70 582 click 1
wait_exit 5
[ "$APP_RC" -eq 0 ] || fail "the first instance: exit code $APP_RC after a click on Afslut"
[ ! -s "$WORK/err.log" ] || fail "unexpected messages: $(cat "$WORK/err.log")"
echo "second_instance: ok"
