#!/usr/bin/env bash
# With no display at all the program says so in one line and ends, instead of
# running unseen on SDL's offscreen driver; with a display named that cannot
# be opened, the line names it.
source "$(dirname "$0")/lib/common.bash"

# run_without VARIABLE=VALUE...: the program with only the given display
# variables; sets RC, its stderr in $WORK/err.log.
run_without() {
  RC=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@" \
    timeout 20 "$BUILD_DIR/bramsvig" >"$WORK/out.log" 2>"$WORK/err.log" || RC=$?
  [ "$RC" -ne 0 ] && [ "$RC" -ne 124 ] || fail "$*: exit code $RC"
  # One line: no library's chatter (libwayland's about XDG_RUNTIME_DIR, say)
  # before it.
  [ "$(wc -l <"$WORK/err.log")" -eq 1 ] || fail "$*: not the one line: $(cat "$WORK/err.log")"
}

run_without
grep -qx "bramsvig: needs a graphical display, and none was found (is DISPLAY or WAYLAND_DISPLAY set?)." \
  "$WORK/err.log" || fail "no display: $(cat "$WORK/err.log")"

# A display number no X server here listens on.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
run_without DISPLAY=":$n"
grep -qx "bramsvig: cannot open the display ':$n' named in DISPLAY." "$WORK/err.log" ||
  fail "DISPLAY=:$n: $(cat "$WORK/err.log")"
run_without DISPLAY=":$n" WAYLAND_DISPLAY=no-compositor-here
grep -qx "bramsvig: cannot open the display ':$n' named in DISPLAY, nor 'no-compositor-here' named in WAYLAND_DISPLAY." \
  "$WORK/err.log" || fail "DISPLAY=:$n and WAYLAND_DISPLAY: $(cat "$WORK/err.log")"
echo "no_display: ok"
