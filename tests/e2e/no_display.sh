#!/usr/bin/env bash
# With no display at all the program says so in one line and ends, instead of
# running unseen on SDL's offscreen driver.
source "$(dirname "$0")/lib/common.bash"
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 20 "$BUILD_DIR/bramsvig" >"$WORK/out.log" 2>"$WORK/err.log" || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "exit code $rc"
grep -q "needs a graphical display" "$WORK/err.log" || fail "no message: $(cat "$WORK/err.log")"
# One line: no library's chatter (libwayland's about XDG_RUNTIME_DIR, say)
# before it.
[ "$(wc -l <"$WORK/err.log")" -eq 1 ] || fail "more than the one line: $(cat "$WORK/err.log")"
echo "no_display: ok"
