# A real X server whose screen has several modes to switch between: Xorg with
# the dummy video driver, no input devices, no monitor. Xvfb cannot change its
# mode; this one can, through XRandR, as a desktop's server does. Source it
# after common.bash (it needs WORK, PIDS and fail) and run as root.
#
# What was found out on Debian 12 (Xorg 21.1, xserver-xorg-video-dummy 0.4):
# - The dummy driver offers one connected output, DUMMY0, with the modes of
#   the config's "Modes" line (each needs a Modeline); the first one is the
#   start mode. Its other outputs, DUMMY1 to DUMMY15, count as disconnected
#   until a mode is set on one (see xorg_add_output): a second monitor.
# - `xrandr -s 800x600` (RandR 1.1) changes the screen size and the output's
#   mode together. `xrandr --output DUMMY0 --mode 800x600` (RandR 1.2, what
#   SDL does for a full-screen mode) changes only the CRTC's mode: the screen
#   (the root window, what xdpyinfo reports) stays 1024x768 while the output
#   shows its top-left 800x600. So a test of the mode reads the output's mode,
#   not only the screen size: see xorg_output_mode.
# - Xorg wants root here; -displayfd picks a free display number as Xvfb's
#   does, and AutoAddDevices off keeps it away from the machine's real input.

# start_xorg_dummy WIDTHxHEIGHT: starts the server with that mode set first;
# sets DISPLAY.
start_xorg_dummy() {
  local start=$1 n="" fd mode modes=""
  declare -A modeline=(
    [640x480]="25.175 640 656 752 800 480 490 492 525 -hsync -vsync"
    [800x600]="40.000 800 840 968 1056 600 601 605 628 +hsync +vsync"
    [1024x768]="65.000 1024 1048 1184 1344 768 771 777 806 -hsync -vsync"
    [1280x1024]="108.000 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync"
    [1920x1080]="148.500 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync"
  )
  [ -n "${modeline[$start]:-}" ] || fail "start_xorg_dummy: no mode $start (${!modeline[*]})"
  modes="\"$start\""
  for mode in 1920x1080 1280x1024 1024x768 800x600 640x480; do
    [ "$mode" = "$start" ] || modes+=" \"$mode\""
  done
  {
    cat <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Monitor"
  Identifier "Monitor0"
  HorizSync 20.0-100.0
  VertRefresh 40.0-80.0
CONF
    for mode in "${!modeline[@]}"; do echo "  Modeline \"$mode\" ${modeline[$mode]}"; done
    cat <<CONF
EndSection
Section "Device"
  Identifier "Card0"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Screen"
  Identifier "Screen0"
  Device "Card0"
  Monitor "Monitor0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes $modes
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "Layout0"
  Screen "Screen0"
EndSection
CONF
  } >"$WORK/xorg.conf"

  exec {fd}>"$WORK/xorg.display"
  Xorg -displayfd "$fd" -config "$WORK/xorg.conf" -logfile "$WORK/xorg.log" \
    -noreset -nolisten tcp -novtswitch -sharevts >"$WORK/xorg.out" 2>&1 &
  PIDS+=($!)
  exec {fd}>&-
  n=$(read_display_number "$WORK/xorg.display" "${PIDS[-1]}" 20)
  [ -n "$n" ] || fail "Xorg did not start: $(tail -5 "$WORK/xorg.log" 2>/dev/null) $(cat "$WORK/xorg.out")"
  export DISPLAY=":$n"
  for _ in $(seq 100); do xrandr --current >/dev/null 2>&1 && break; sleep 0.05; done
  [ "$(xorg_output_mode)" = "$start" ] || fail "Xorg started at $(xorg_output_mode), not $start"
}

# xorg_output_mode [OUTPUT]: the mode the output (by default the first
# connected one) shows, as WIDTHxHEIGHT (empty when it is off).
xorg_output_mode() {
  xorg_output_place "${1:-}" | sed 's/+.*//'
}

# xorg_output_place [OUTPUT]: the same with its place, as WIDTHxHEIGHT+X+Y.
xorg_output_place() {
  xrandr --current 2>/dev/null | awk -v want="$1" '
    / connected/ && (want == "" || $1 == want) {
      for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { print $i; exit }
      exit
    }'
}

# xorg_add_output OUTPUT MODE [XRANDR OPTION...]: a second monitor. The dummy
# driver's other outputs (DUMMY1 on) count as disconnected, with no modes,
# until a mode is set on one; from then on it is connected, with every mode
# of the first, and SDL counts it as a display of its own. The options place
# it (--right-of DUMMY0) or make it the primary.
xorg_add_output() {
  local output=$1 mode=$2
  shift 2
  xrandr --addmode "$output" "$mode" && xrandr --output "$output" --mode "$mode" "$@" ||
    fail "xrandr could not turn $output on at $mode"
  xrandr >/dev/null  # the server asks the outputs again: now it is connected
  [ "$(xorg_output_mode "$output")" = "$mode" ] || fail "$output shows '$(xorg_output_mode "$output")', not $mode"
}

# xorg_screen_size: the size of the screen (the root window), as WIDTHxHEIGHT.
xorg_screen_size() {
  xrandr --current 2>/dev/null | sed -nE 's/^Screen 0:.* current ([0-9]+) x ([0-9]+),.*/\1x\2/p'
}

# expect_screen_within_2s MODE WHAT: within 2 s the output shows MODE, and the
# screen has its size.
expect_screen_within_2s() {
  local mode size
  for _ in $(seq 40); do [ "$(xorg_output_mode)" = "$1" ] && break; sleep 0.05; done
  mode=$(xorg_output_mode)
  size=$(xorg_screen_size)
  [ "$mode" = "$1" ] && [ "$size" = "$1" ] || fail "$2: the output shows $mode on a $size screen, not $1"
}

# gone PID: the process has ended (a zombie waiting for init counts as ended).
gone() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" | cut -c1)" = Z ]; }

# wait_gone PID SECONDS
wait_gone() {
  for _ in $(seq $(($2 * 20))); do gone "$1" && return 0; sleep 0.05; done
  return 1
}
