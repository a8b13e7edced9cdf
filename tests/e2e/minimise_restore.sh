#!/usr/bin/env bash
# The window minimised and restored in the main phase: the first frame the
# drawing area presents after the restore is black (its surfaces went with the
# minimise; the restore's repaint already shows it, not the stale picture from
# before), exactly one, and then the animation goes on with every picture
# rebuilt: the cook moves, the kitchen's fixed parts match the headless
# runner's frames and the head and both arms are drawn. The frames are seen
# through a preloaded probe that logs what the drawing area held at each
# present (lib/present_probe.c); no screenshot is quick enough for one frame.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

build_present_probe
# The runner's long run and a few main-phase frames, made while the intro runs.
mkdir "$WORK/frames"
frames=()
for t in $(seq 460 71 3300); do frames+=(--frame "$t:$WORK/frames/$t.bmp"); done
"$BUILD_DIR/bramsvig-scene" --ticks 12000 "${frames[@]}" >"$WORK/ticks.jsonl" &
runner=$!

# An 800 x 600 screen: the window is not scaled, so screenshots match the
# runner's frames pixel for pixel.
start_own_display 800x600x24
desktop=$(screen_size)
PROBE=$WORK/probe.log
PRESENT_PROBE_LOG=$PROBE LD_PRELOAD=$WORK/probe.so start_program
wait_for_window
win=$(main_window)

wait_for_main_phase
sleep 0.5
screenshot "$WORK/before.png"

echo "minimise" >>"$PROBE"
xdotool windowminimize --sync "$win" || fail "the window could not be minimised"
sleep 1.5
xprop -id "$win" WM_STATE | grep -q Iconic || fail "the window is not minimised: $(xprop -id "$win" WM_STATE)"
kill -0 "$APP_PID" || fail "the program ended while minimised"

echo "restore" >>"$PROBE"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowmap --sync "$win" ||
  fail "the window could not be restored"
wait_drawn_after "$PROBE" restore
shots=()
for i in 1 2 3 4; do
  screenshot "$WORK/after$i.png"
  shots+=("$WORK/after$i.png")
  sleep 0.25
done

xdotool mousemove 70 582 click 1
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC"
[ ! -s "$WORK/err.log" ] || fail "unexpected messages: $(cat "$WORK/err.log")"
expect_desktop_mode "$desktop"

expect_black_then_drawn "$PROBE" minimise restore

wait "$runner" || fail "the runner failed"
/usr/bin/python3 "$SOURCE_DIR/tests/e2e/lib/kitchen_match.py" 286 "$SOURCE_DIR" "$WORK/ticks.jsonl" \
  "$WORK"/frames/*.bmp -- "$WORK/before.png" -- "${shots[@]}" ||
  fail "after the restore the drawing area does not show the kitchen with the whole, moving cook"
echo "minimise_restore: ok"
