# Shared by the end-to-end scripts: a private Xvfb with a window manager, the
# program under test, screenshots and cleanup. Source it; it expects $1 = the
# build directory and $2 = the source directory.
set -euo pipefail

BUILD_DIR=$(cd "$1" && pwd)
SOURCE_DIR=$(cd "$2" && pwd)
WORK=$(mktemp -d)
PIDS=()

cleanup() {
  local pid left
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A hung program may not take SIGTERM: after a moment our children still
  # there get SIGKILL, so a failed run never waits for the test's timeout.
  for _ in $(seq 30); do
    left=$(pgrep -P $$ || true)
    [ -z "$left" ] && break
    sleep 0.1
  done
  for pid in $left; do kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/display.bash"


# start_program [OPTION...]: the real program, silent, its output in $WORK.
start_program() {
  SDL_AUDIODRIVER=dummy "$BUILD_DIR/bramsvig" "$@" >"$WORK/out.log" 2>"$WORK/err.log" &
  APP_PID=$!
  PIDS+=($APP_PID)
}

# main_window: the id of the program's main window (the largest one).
main_window() {
  local id best="" best_area=0 w h
  for id in $(xdotool search --onlyvisible --name '^Bramsvig$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ $((WIDTH * HEIGHT)) -gt "$best_area" ]; then best=$id; best_area=$((WIDTH * HEIGHT)); fi
  done
  echo "$best"
}

wait_for_window() {
  for _ in $(seq 100); do
    [ -n "$(main_window)" ] && return 0
    sleep 0.1
  done
  fail "no window appeared; stderr: $(cat "$WORK/err.log")"
}

# wait_exit SECONDS: waits for the program to end; its exit code is in APP_RC.
wait_exit() {
  local limit=$1
  for _ in $(seq $((limit * 10))); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end within ${limit}s"
  APP_RC=0
  wait "$APP_PID" || APP_RC=$?
}

# on_screen WIDTH HEIGHT X Y: where the 800 x 600 picture's point (X, Y) lies
# in a window or screen of WIDTH x HEIGHT that shows it scaled with its
# aspect kept and centred, as "x y" (whole pixels).
on_screen() {
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN {
    s = w / 800 < h / 600 ? w / 800 : h / 600
    printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s
  }'
}

screenshot() { import -window root "$1"; }

# mae A B: the normalised mean absolute difference of two pictures (0..1).
mae() { { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\(([0-9.e-]+)\).*/\1/'; }

# max_of PICTURE GEOMETRY: the largest channel value in that part (0 = black).
max_of() { convert "$1" -crop "$2" +repage -format '%[max]' info:; }

# colours PICTURE GEOMETRY: the distinct colours of that part, as "#RRGGBB ".
colours() {
  convert "$1" -crop "$2" +repage -unique-colors -depth 8 -format '%c' histogram:info:- |
    sed -E 's/.*(#[0-9A-F]{6}).*/\1/' | tr '\n' ' '
}
