# Wayland for the end-to-end tests: weston nested in a private Xvfb. Source it
# after common.bash (and display.bash, which common.bash brings).
#
# Weston runs on its X11 backend: Debian's SDL 2.26 crashes in SDL_Init under
# the headless backend, which has no input devices. The X11 backend gives a
# keyboard and a pointer, and its output is an X window over the whole Xvfb
# screen, so `screenshot` (import -window root) shows what weston shows and
# xdotool's pointer and keys reach weston through it.

# start_weston [WIDTHxHEIGHT]: a fresh Xvfb of that size (1024x768 if none)
# with weston's output window covering it; exports WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR for the program (start it with SDL_VIDEODRIVER=wayland, and
# without DISPLAY to be sure it never falls back to X).
start_weston() {
  local size=${1:-1024x768}
  start_xvfb "${size}x24"
  # Weston wants its runtime folder private (mode 0700) and warns otherwise;
  # a folder of our own also keeps the socket name to ourselves.
  export XDG_RUNTIME_DIR="$WORK/xdg"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  local socket="bramsvig-$$-$RANDOM"
  # No panel, a plain background, no fades (a screenshot taken during one is
  # dimmed) and never idle (weston blanks its output after 300 s without input).
  cat >"$WORK/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
startup-animation=none
animation=none
close-animation=none
focus-animation=none
INI
  # --debug opens weston's debug and screenshot protocols to clients:
  # weston_scene below reads the scene graph through it.
  env -u WAYLAND_DISPLAY weston --backend=x11-backend.so --socket="$socket" \
    --width="${size%x*}" --height="${size#*x}" --use-pixman --config="$WORK/weston.ini" --debug \
    --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
  WESTON_PID=$!
  PIDS+=($WESTON_PID)
  export WAYLAND_DISPLAY="$socket"
  # The socket appears before the compositor has its output and shell; wait
  # until a client sees both.
  for _ in $(seq 100); do
    kill -0 "$WESTON_PID" 2>/dev/null || fail "weston ended: $(tail -5 "$WORK/weston.log" "$WORK/weston.out")"
    weston-info 2>/dev/null | grep -q "'xdg_wm_base'" && weston-info 2>/dev/null | grep -q "'wl_output'" && return 0
    sleep 0.1
  done
  fail "weston does not answer on $WAYLAND_DISPLAY: $(tail -5 "$WORK/weston.log")"
}

# weston_scene: weston's scene graph now: outputs, layers and views with
# their positions and sizes.
weston_scene() { weston-debug scene-graph 2>/dev/null; }

# wayland_window [TITLE]: the program's top-level window as "X Y W H LAYER"
# (LAYER is "fullscreen" when weston's desktop shell shows it full screen,
# else "normal"); empty while there is none. TITLE defaults to Bramsvig.
wayland_window() {
  weston_scene | awk -v title="${1:-Bramsvig}" '
    # "Layer 2 (pos 0xb0000000):" - the desktop shell keeps full-screen
    # windows in the layer at 0xb0000000 and ordinary ones at 0x50000000.
    /^Layer / { layer = $4; sub(/\).*/, "", layer) }
    /role xdg_toplevel/ && index($0, "top-level window '\''" title "'\''") { found = 1; next }
    found && /position:/ {
      gsub(/[(),]/, " ")   # "position:  0  0  ->  1024  768"
      print $2, $3, $5 - $2, $6 - $3, (layer == "0xb0000000" ? "fullscreen" : "normal")
      exit
    }'
}

# wait_for_wayland_window: waits up to 10 s for the program's window; sets
# WINDOW to what wayland_window says.
wait_for_wayland_window() {
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(wayland_window)
    [ -n "$WINDOW" ] && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before its window came; stderr: $(cat "$WORK/err.log")"
    sleep 0.1
  done
  fail "no window appeared under weston; stderr: $(cat "$WORK/err.log")"
}
