#!/usr/bin/env bash
# Full screen while another window has the focus: the program is paused, but
# what that window uncovers when it goes shows the picture again within a
# second (here the panel, which holds still), with a window manager and with
# none. Before, the other window's image stayed until the focus came back.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

# The part of the 800 x 600 screen the other window covers: the panel's
# middle, away from the focusable controls.
part=200x100+40+250
# part_mae A B: how far that part of screenshot A differs from B's.
part_mae() {
  convert "$WORK/$1.png" -crop "$part" +repage "$WORK/$1_part.png"
  convert "$WORK/$2.png" -crop "$part" +repage "$WORK/$2_part.png"
  mae "$WORK/$1_part.png" "$WORK/$2_part.png"
}

for wm in none openbox; do
  start_xvfb 800x600x24
  xvfb=${PIDS[-1]}
  [ "$wm" = openbox ] && start_wm
  start_program
  wait_for_window
  win=$(main_window)
  sleep 1.5
  screenshot "$WORK/before.png"

  start_other -geometry "$part" -bg white "elsewhere"
  if [ "$wm" = none ]; then xdotool windowraise "$OTHER" windowfocus --sync "$OTHER"
  else xdotool windowactivate --sync "$OTHER"; fi
  sleep 0.5
  screenshot "$WORK/covered.png"
  below "$(part_mae before covered)" 0.01 && fail "$wm: the other window does not cover the panel"

  kill "${PIDS[-1]}"
  sleep 1
  screenshot "$WORK/uncovered.png"
  left=$(part_mae before uncovered)
  below "$left" 0.01 || fail "$wm: a second after the other window went, its place differs from the panel by $left"
  kill -0 "$APP_PID" || fail "$wm: the program ended"

  kill "$APP_PID"
  wait_exit 5
  [ "$APP_RC" -eq 0 ] || fail "$wm: exit code $APP_RC"
  kill "$xvfb"
  echo "$wm: the panel is back a second after the other window went (difference $left)"
done
echo "expose_away: ok"
