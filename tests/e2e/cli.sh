#!/usr/bin/env bash
# The command line is answered before any display is opened: --help and
# --version work with no display at all, and a wrong option or value ends
# with exit code 2, one error line and the usage hint on stderr, nothing on
# stdout.
source "$(dirname "$0")/lib/common.bash"

# run ARGS...: the program with no display of any kind; sets RC, output in $WORK.
run() {
  RC=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u BRAMSVIG_PRESENT SDL_AUDIODRIVER=dummy \
    timeout 20 "$BUILD_DIR/bramsvig" "$@" >"$WORK/out.log" 2>"$WORK/err.log" || RC=$?
}

run --help
[ "$RC" -eq 0 ] || fail "--help: exit code $RC"
[ ! -s "$WORK/err.log" ] || fail "--help wrote to stderr: $(cat "$WORK/err.log")"
head -1 "$WORK/out.log" | grep -q '^Usage: bramsvig ' || fail "--help: no usage line: $(head -3 "$WORK/out.log")"
for option in --help --version --window --exclusive --seed --present --verbose BRAMSVIG_PRESENT F11; do
  grep -q -- "$option" "$WORK/out.log" || fail "--help does not mention $option"
done

# The version is the project's, the one the package and the manual page carry.
version=$(sed -nE 's/^project\(Bramsvig VERSION ([0-9.]+).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
run --version
[ "$RC" -eq 0 ] || fail "--version: exit code $RC"
[ "$(cat "$WORK/out.log")" = "bramsvig $version" ] || fail "--version printed: $(cat "$WORK/out.log")"
[ ! -s "$WORK/err.log" ] || fail "--version wrote to stderr: $(cat "$WORK/err.log")"

# wrong ARGS... -- ERROR: exit 2, the error line and the hint, no output.
wrong() {
  local args=() error
  while [ "$1" != -- ]; do args+=("$1"); shift; done
  error=$2
  run "${args[@]}"
  [ "$RC" -eq 2 ] || fail "${args[*]}: exit code $RC"
  [ ! -s "$WORK/out.log" ] || fail "${args[*]}: wrote to stdout: $(cat "$WORK/out.log")"
  printf '%s\n%s\n' "$error" "Try 'bramsvig --help' for more information." >"$WORK/expected.log"
  cmp -s "$WORK/err.log" "$WORK/expected.log" || fail "${args[*]}: stderr was: $(cat "$WORK/err.log")"
}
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
