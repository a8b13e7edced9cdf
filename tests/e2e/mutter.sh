#!/usr/bin/env bash
# GNOME's window manager (mutter, on X11): F11 from full screen, and --window
# with F11 twice, gives an ordinary 800 x 600 window with one picture (the
# desktop around it, no old scaled picture left beside it), or, where mutter
# took the way back for a full-screen request and kept the window full
# screen, a full-screen window with one picture scaled to the screen; either
# way an Afslut that quits. Before, the program drew an unscaled picture in
# the corner of the window mutter kept full screen; later, mutter's
# compositor kept showing the window where it stood on the way back (the
# window lost its frame in full screen and got it back on the way back, and
# mutter framed it anew each time).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

# client WINDOW: sets X Y WIDTH HEIGHT to the window's inside on the screen.
client() {
  eval "$(xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { print "X=" $2 } /Absolute upper-left Y/ { print "Y=" $2 }
    /Width/ { print "WIDTH=" $2 } /Height/ { print "HEIGHT=" $2 }' | tr -d ' ')"
}
full_screen() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

# centred WINDOW: whether the window (X Y, as `client` set them) stands where
# the program centres an 800 x 600 window in the frame the window manager
# gives it (_NET_FRAME_EXTENTS) on the screen.
centred() {
  local left right top bottom
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  [ -n "$bottom" ] && [ "$X" -eq $((left + (1366 - left - right - 800) / 2)) ] &&
    [ "$Y" -eq $((top + (768 - top - bottom - 600) / 2)) ]
}

# settles WINDOW full|ordinary: waits up to 5 s for the window
# manager to hold the window full screen over the whole screen, or to give it
# back as an ordinary 800 x 600 window, which the program centres on the
# screen (on its way there it may stand in the corner); sets X Y WIDTH HEIGHT
# and SETTLED (full or ordinary).
settles() {
  for _ in $(seq 50); do
    client "$1"
    if [ "$2" = full ] && full_screen "$1" && [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ]; then
      SETTLED=full
      return 0
    fi
    if [ "$2" = ordinary ] && ! full_screen "$1" && [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] && centred "$1"; then
      SETTLED=ordinary
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# on_screen_at LX LY: sets SX SY to where the logical point shows in the
# window's inside (1:1 in an ordinary window, scaled in full screen).
on_screen_at() { read -r SX SY < <(on_screen "$WIDTH" "$HEIGHT" "$1" "$2"); SX=$((X + SX)) SY=$((Y + SY)); }

# one_picture NAME: waits up to 3 s for the screen to show the window's
# picture once: the panel inside the window at its place in the picture
# (scaled in full screen, where an unscaled picture in the corner shows
# none there); left of an ordinary window (and its frame's shadow) the
# desktop as it was, no part of an old scaled picture; left of the scaled
# picture in full screen, black bars. A compositor showing a stale window
# does so for good.
one_picture() {
  local strip beside="" panel
  on_screen_at 8 520
  panel="8x40+$SX+$SY"
  if [ "$SETTLED" = ordinary ]; then
    strip="$((X - 40))x768+0+0"
    convert "$WORK/desktop.png" -crop "$strip" +repage "$WORK/desktop_strip.png"
  fi
  for _ in $(seq 6); do
    screenshot "$WORK/$1.png"
    if [ "$SETTLED" = ordinary ]; then
      convert "$WORK/$1.png" -crop "$strip" +repage "$WORK/${1}_strip.png"
      beside=$(mae "$WORK/desktop_strip.png" "$WORK/${1}_strip.png")
      below "$beside" 0.01 && [ "$(colours "$WORK/$1.png" "$panel")" = "#C0C0C0 " ] && return 0
    else
      beside=$(max_of "$WORK/$1.png" "170x768+0+0")
      [ "$beside" = 0 ] && [ "$(colours "$WORK/$1.png" "$panel")" = "#C0C0C0 " ] && return 0
    fi
    sleep 0.5
  done
  if [ "$SETTLED" = ordinary ]; then
    below "$beside" 0.01 || fail "$1: another picture beside the window (difference $beside from the desktop)"
  else
    [ "$beside" = 0 ] || fail "$1: full screen, but no black bar left of the scaled picture"
  fi
  fail "$1: no panel at $panel in the $SETTLED window"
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
  # Ordinary where mutter lets it go; what it still holds full screen
  # after that long it keeps.
  settles "$win" ordinary || settles "$win" full || fail "$run: after F11 the window is ${WIDTH}x${HEIGHT} at $X,$Y, $(xprop -id "$win" _NET_WM_STATE)"
  one_picture "$run"
  on_screen_at 70 582
  xdotool mousemove "$SX" "$SY" click 1
  wait_exit 10
  [ "$APP_RC" -eq 0 ] || fail "$run: exit code $APP_RC after a click on Afslut"
  echo "$run: after F11 the window is $SETTLED, ${WIDTH}x${HEIGHT} at $X,$Y, with one picture; Afslut quits"
done
echo "mutter: ok"
