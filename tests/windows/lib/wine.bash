# Shared by the Windows tests: bramsvig.exe under Wine on a private X server,
# with the end-to-end tests' helpers (Xvfb, screenshots, the window's id,
# waits). Source it; it expects $1 = the native build directory (for
# bramsvig-scene), $2 = the source directory, BRAMSVIG_EXE and a WINEPREFIX
# made once for the whole run (tools/windows.sh test makes both).
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/common.bash"

[ -f "${BRAMSVIG_EXE:-}" ] || fail "BRAMSVIG_EXE names no .exe: '${BRAMSVIG_EXE:-}'"
[ -d "${WINEPREFIX:-}" ] || fail "WINEPREFIX names no Wine prefix: '${WINEPREFIX:-}'"
export WINEDEBUG=-all

# Every Wine process of the prefix ends with the test: the next test runs on
# another X server, which the desktop process of this one could not reach.
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT

# start_exe [OPTION...]: the program under Wine, its output in $WORK; the
# process of `wine` is the Windows process, and its exit code is the
# program's.
start_exe() {
  wine "$BRAMSVIG_EXE" "$@" >"$WORK/out.log" 2>"$WORK/err.log" &
  APP_PID=$!
  PIDS+=($APP_PID)
}

# run_exe ARGS...: the program run to its end from a shell, as from a
# console; sets RC, output in $WORK.
run_exe() {
  RC=0
  timeout 60 wine "$BRAMSVIG_EXE" "$@" >"$WORK/out.log" 2>"$WORK/err.log" || RC=$?
}

# geometry ID: sets X, Y, WIDTH and HEIGHT of the window.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# wait_for_ticks: the window is up with its first frames drawn.
wait_for_frames() {
  wait_for_window
  sleep "${1:-2}"
}

# wait_for_area SHOT_PREFIX FRAME LEFT TOP SECONDS: waits until the screen's
# rectangle at LEFT,TOP of FRAME's size shows FRAME pixel for pixel; the last
# screenshot is SHOT_PREFIX.png. Fails with the count of differing pixels.
wait_for_area() {
  local shot=$1.png frame=$2 left=$3 top=$4 deadline=$((SECONDS + $5)) differ
  while :; do
    screenshot "$shot"
    differ=$(/usr/bin/python3 - "$shot" "$frame" "$left" "$top" <<'PY'
import sys
from PIL import Image, ImageChops
shot, frame = Image.open(sys.argv[1]).convert("RGB"), Image.open(sys.argv[2]).convert("RGB")
left, top = int(sys.argv[3]), int(sys.argv[4])
area = shot.crop((left, top, left + frame.width, top + frame.height))
diff = ImageChops.difference(area, frame).convert("L").point(lambda v: 255 if v else 0)
print(sum(1 for v in diff.getdata() if v))
PY
    )
    [ "$differ" -eq 0 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$differ pixels differ from $(basename "$frame") (see $shot)"
    sleep 0.5
  done
}
