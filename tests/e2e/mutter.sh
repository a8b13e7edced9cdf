#!/usr/bin/env bash
# GNOME's window manager (mutter, on X11): F11 from full screen gives an
# ordinary 800 x 600 window with one picture (the desktop around it, no old
# scaled picture left beside it) and an Afslut that quits; so does --window
# with F11 twice. Before, mutter kept the window full screen and the program
# drew an unscaled picture in its corner as if it were not; later, mutter's
# compositor kept showing the window where it stood on the way back.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

# client WINDOW: sets X Y WIDTH HEIGHT to the window's inside on the screen.
client() {
  eval "$(xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { print "X=" $2 } /Absolute upper-left Y/ { print "Y=" $2 }
    /Width/ { print "WIDTH=" $2 } /Height/ { print "HEIGHT=" $2 }' | tr -d ' ')"
}
full_screen() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

# settles WINDOW full|ordinary: waits up to 5 s for the window manager to
# hold the window full screen over the whole screen, or to give it back as
# an ordinary 800 x 600 window, which the program centres on the screen (on
# its way there it may stand in the corner); sets X Y WIDTH HEIGHT.
settles() {
  for _ in $(seq 50); do
    client "$1"
    if [ "$2" = full ]; then
      full_screen "$1" && [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] && return 0
    else
      ! full_screen "$1" && [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] && [ "$X" -eq 283 ] && return 0
    fi
    sleep 0.1
  done
  return 1
}

# one_picture NAME: waits up to 3 s for the screen to show the window's
# picture once: left of the window (and its frame's shadow) the desktop as
# it was, no part of an old scaled picture, and the panel inside the window.
# A compositor showing a stale window does so for good.
one_picture() {
  local strip="$((X - 40))x768+0+0" beside=""
  convert "$WORK/desktop.png" -crop "$strip" +repage "$WORK/desktop_strip.png"
  for _ in $(seq 6); do
    screenshot "$WORK/$1.png"
    convert "$WORK/$1.png" -crop "$strip" +repage "$WORK/${1}_strip.png"
    beside=$(mae "$WORK/desktop_strip.png" "$WORK/${1}_strip.png")
    below "$beside" 0.01 && [ "$(colours "$WORK/$1.png" "8x60+$((X + 8))+$((Y + 200))")" = "#C0C0C0 " ] && return 0
    sleep 0.5
  done
  below "$beside" 0.01 || fail "$1: another picture beside the window (difference $beside from the desktop)"
  fail "$1: no panel in the window"
}

start_xvfb 1366x768x24
start_wm mutter
# The desktop, once mutter has drawn it.
for _ in $(seq 50); do
  screenshot "$WORK/desktop.png"
  [ "$(max_of "$WORK/desktop.png" 1x1+5+5)" != 0 ] && break
  sleep 0.1
done

for run in default window; do
  if [ "$run" = window ]; then start_program --window; else start_program; fi
  wait_for_window
  win=$(main_window)
  if [ "$run" = window ]; then
    settles "$win" ordinary || fail "window: no ordinary window at the start: ${WIDTH}x${HEIGHT}"
    xdotool windowactivate --sync "$win" key F11
  fi
  settles "$win" full || fail "$run: not full screen: ${WIDTH}x${HEIGHT} at $X,$Y, $(xprop -id "$win" _NET_WM_STATE)"
  # F11 once the window has stood a moment, as a user's would come.
  sleep 1
  xdotool windowactivate --sync "$win" key F11
  settles "$win" ordinary || fail "$run: after F11 the window is ${WIDTH}x${HEIGHT} at $X,$Y, $(xprop -id "$win" _NET_WM_STATE)"
  one_picture "$run"
  xdotool mousemove $((X + 70)) $((Y + 582)) click 1
  wait_exit 10
  [ "$APP_RC" -eq 0 ] || fail "$run: exit code $APP_RC after a click on Afslut"
  echo "$run: F11 gives an ordinary 800x600 window at $X,$Y with one picture; Afslut quits"
done
echo "mutter: ok"
