#!/usr/bin/env bash
# The command line is answered before any display is opened: --help and
# --version work with no display at all, and a wrong option or value ends
# with exit code 2, one error line and the usage hint on stderr, nothing on
# stdout.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/cli.bash"

# run ARGS...: the program with no display of any kind; sets RC, output in $WORK.
run() {
  RC=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u BRAMSVIG_PRESENT SDL_AUDIODRIVER=dummy \
    timeout 20 "$BUILD_DIR/bramsvig" "$@" >"$WORK/out.log" 2>"$WORK/err.log" || RC=$?
}

expect_help --help --version --window --exclusive --seed --present --verbose BRAMSVIG_PRESENT F11
expect_version

wrong --bogus -- "bramsvig: unrecognized option '--bogus'"
wrong --seed x -- "bramsvig: invalid value 'x' for option '--seed' (a whole number from 0 to 18446744073709551615)"
wrong --seed -- "bramsvig: option '--seed' requires a value"
wrong --window --exclusive -- "bramsvig: options '--window' and '--exclusive' cannot be used together"
wrong kitchen -- "bramsvig: extra operand 'kitchen'"
# Every argument is checked before --help is answered.
wrong --help --bogus -- "bramsvig: unrecognized option '--bogus'"
wrong --bogus --help -- "bramsvig: unrecognized option '--bogus'"
wrong -hv -- "bramsvig: invalid option -- 'v'"

RC=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER BRAMSVIG_PRESENT=gl \
  timeout 20 "$BUILD_DIR/bramsvig" >"$WORK/out.log" 2>"$WORK/err.log" || RC=$?
[ "$RC" -eq 2 ] && grep -q "in BRAMSVIG_PRESENT" "$WORK/err.log" ||
  fail "a bad BRAMSVIG_PRESENT: exit code $RC, stderr: $(cat "$WORK/err.log")"
echo "cli: ok"
