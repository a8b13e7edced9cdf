#!/usr/bin/env bash
# The ways to end bramsvig.exe under Wine on a 1024 x 768 screen with a
# window manager, each with exit code 0: the Afslut button where the scaled
# picture shows it, and Enter right after the start (the button has the
# focus). (Ctrl+C cannot be tested here: Wine turns SIGINT into a console
# control event only for a process with a Wine console.)
source "$(dirname "$0")/lib/wine.bash"

start_display 1024x768x24

start_exe
wait_for_frames 3
read -r bx by < <(on_screen 1024 768 70 582)
xdotool mousemove "$bx" "$by" click 1
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "Afslut: exit code $APP_RC"
echo "Afslut at $bx,$by: exit 0"

start_exe
wait_for_window
# Wine may still replace the window it showed first as the program takes the
# screen; a key that found its window gone (BadWindow, seen in CI) is sent
# again to the one that stands.
for _ in $(seq 20); do
  xdotool key --window "$(main_window)" Return 2>/dev/null && break
  sleep 0.2
done
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "Enter: exit code $APP_RC"
echo "Enter: exit 0"

echo "quit: ok"
