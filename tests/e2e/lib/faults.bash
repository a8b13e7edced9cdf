# Helpers for the fault scripts (no_sound_card, display_16bit, minimise_restore),
# sourced after common.bash.

# is_box ID: the window is a dialog titled "Bramsvig" (SDL's message box).
is_box() { xprop -id "$1" _NET_WM_WINDOW_TYPE WM_NAME 2>/dev/null | tr '\n' ' ' | grep -q 'DIALOG.*"Bramsvig"'; }

# any_box: the id of a message box of the program, if one is on the screen.
# The box's name is UTF8_STRING, which xdotool's name search does not read.
any_box() {
  local id
  for id in $(xwininfo -root -tree | awk '$2 == "\"Bramsvig\":" { print $1 }'); do
    if is_box "$id"; then
      echo $((id))
      return 0
    fi
  done
  return 0
}

# screen_size: the X screen's current size, as WIDTHxHEIGHT.
screen_size() { xdpyinfo | awk '/dimensions:/ { print $2 }'; }

# expect_desktop_mode SIZE: after the program ended, the screen has its own
# size again (on Xvfb the mode cannot change, so this holds trivially there;
# on a server with other modes it catches a mode left behind).
expect_desktop_mode() {
  local now
  now=$(screen_size)
  [ "$now" = "$1" ] || fail "the desktop mode is not back: the screen is $now, it was $1"
}

# wait_for_box SECONDS: waits for the program's message box to become the
# active window (with no window manager, nothing is active: to be shown);
# sets BOX (empty if none came).
wait_for_box() {
  local active managed=""
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && managed=1
  BOX=""
  for _ in $(seq $(($1 * 10))); do
    if [ -n "$managed" ]; then
      active=$(xdotool getactivewindow 2>/dev/null || true)
    else
      active=$(any_box)
      [ -n "$active" ] && ! xwininfo -id "$active" 2>/dev/null | grep -q IsViewable && active=""
    fi
    if [ -n "$active" ] && is_box "$active"; then
      BOX=$active
      return 0
    fi
    sleep 0.1
  done
}

# close_box: presses Enter in the message box and waits until it is gone.
close_box() {
  xdotool key --window "$BOX" Return || true
  xdotool windowactivate "$BOX" key Return 2>/dev/null || true
  for _ in $(seq 50); do
    xprop -id "$BOX" WM_NAME >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the message box did not close"
}

# below A B: true when the number A is below B.
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# A failed run leaves its screenshots and logs in <build>/e2e-<script name>/.
keep_on_failure() {
  local rc=$? keep
  if [ "$rc" -ne 0 ]; then
    keep="$BUILD_DIR/e2e-$(basename "$0" .sh)"
    rm -rf "$keep" && mkdir -p "$keep" && cp -r "$WORK"/. "$keep"/ 2>/dev/null && rm -rf "$keep/frames" || true
    echo "the run's files are in $keep" >&2
  fi
  cleanup
}
trap keep_on_failure EXIT

# start_own_display SCREEN: start_display, and make sure the X server that
# answers is ours and has the size and depth asked for.
start_own_display() {
  start_display "$1"
  kill -0 "${PIDS[0]}" 2>/dev/null || fail "Xvfb did not start on $DISPLAY: $(cat "$WORK/xvfb.log")"
  local size depth
  size=$(screen_size)
  depth=$(xdpyinfo | awk '/depth of root window:/ { print $5 }')
  [ "$size" = "${1%x*}" ] && [ "$depth" = "${1##*x}" ] || fail "the screen is ${size}x$depth, not $1"
}
