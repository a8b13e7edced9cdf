#!/usr/bin/env bash
# A 16-bit screen offers no 32-bit mode: one error box with the display-mode
# text (also on stderr), and once it is closed the panel works: after the
# intro the slider is enabled and a click beside its thumb moves it, and a
# click on the quit button ends the program with exit code 0, the screen in
# its own mode.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/faults.bash"

# At 800 x 600 the window covering the screen is not scaled, so its pixels
# are the picture's own.
start_own_display 800x600x16
desktop=$(screen_size)
start_program
wait_for_box 15
[ -n "$BOX" ] || fail "the error box is not shown; stderr: $(cat "$WORK/err.log")"
grep -qx "bramsvig: Display mode cannot be changed (800x600 32bit)" "$WORK/err.log" ||
  fail "no display-mode message on stderr: $(cat "$WORK/err.log")"
# SDL draws the box's text itself, out of reach of the window properties; the
# same words go to stderr, where they are read. Its colours reach the 16-bit
# screen as greys, as on any other.
expect_grey_box box16
close_box
[ -z "$(any_box)" ] || fail "a second message box"
[ "$(wc -l <"$WORK/err.log")" -eq 1 ] || fail "more than one message: $(cat "$WORK/err.log")"
kill -0 "$APP_PID" || fail "the program ended after the box"

win=$(main_window)
[ -n "$win" ] || fail "no main window after the box"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 800x600"
# shot NAME: the window's 800 x 600 pixels from a screenshot of the screen.
shot() {
  screenshot "$WORK/screen.png"
  convert "$WORK/screen.png" -crop "800x600+$X+$Y" +repage "$WORK/$1.png"
}
px() { convert "$WORK/$1.png" -format "%[pixel:p{$2,$3}]" info:; }

# After the intro the slider is enabled: its thumb at 5 (x 124..134) loses
# the every-other-pixel dither of a disabled control. The intro takes about
# 9 s of ticks.
enabled=""
for _ in $(seq 50); do
  sleep 0.5
  shot intro
  if [ "$(px intro 127 35)" = "$(px intro 128 35)" ]; then enabled=1; break; fi
done
[ -n "$enabled" ] || fail "the slider was never enabled"
kill -0 "$APP_PID" || fail "the program ended during the intro"

# A click right of the thumb pages it from 5 to 7 (thumb centres 129 and 185):
# the thumb's picture is found 56 columns further right, and not where it was.
convert "$WORK/intro.png" -crop 15x22+122+28 +repage "$WORK/thumb.png"
convert "$WORK/intro.png" -crop 15x22+178+28 +repage "$WORK/track7.png"
xdotool mousemove --window "$win" 250 35 click 1
sleep 0.5
shot clicked
convert "$WORK/clicked.png" -crop 15x22+178+28 +repage "$WORK/at7.png"
convert "$WORK/clicked.png" -crop 15x22+122+28 +repage "$WORK/at5.png"
moved=$(mae "$WORK/at7.png" "$WORK/thumb.png")
before=$(mae "$WORK/track7.png" "$WORK/thumb.png")
left=$(mae "$WORK/at5.png" "$WORK/thumb.png")
below "$moved" 0.02 && below 0.05 "$before" && below 0.05 "$left" ||
  fail "the thumb did not move from 5 to 7 (at 7: $moved, there before the click: $before, left at 5: $left)"

# The focus is on the slider now; the quit button takes a click.
xdotool mousemove --window "$win" 70 582 click 1
wait_exit 10
[ "$APP_RC" -eq 0 ] || fail "exit code $APP_RC after a click on the quit button"
[ "$(wc -l <"$WORK/err.log")" -eq 1 ] || fail "more messages: $(cat "$WORK/err.log")"
expect_desktop_mode "$desktop"
echo "display_16bit: ok (thumb at 7 differs by $moved from the thumb at 5, the track there by $before)"
