#!/usr/bin/env bash
# The command line of bramsvig.exe, run from a shell as from a console:
# --help and --version print there and end with 0, and an unknown option
# ends with 2 and the same one-line error (and hint) as on Linux, with
# nothing on standard output. No display is needed for any of them.
source "$(dirname "$0")/lib/wine.bash"

unset DISPLAY
run_exe --help
[ "$RC" -eq 0 ] || fail "--help: exit code $RC"
head -1 "$WORK/out.log" | grep -q '^Usage: bramsvig ' || fail "--help: no usage line: $(head -3 "$WORK/out.log")"
for option in --window --exclusive --seed --present --verbose; do
  grep -q -- "$option" "$WORK/out.log" || fail "--help does not mention $option"
done

version=$(sed -nE 's/^project\(Bramsvig VERSION ([0-9.]+).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
run_exe --version
[ "$RC" -eq 0 ] || fail "--version: exit code $RC"
[ "$(tr -d '\r' <"$WORK/out.log")" = "bramsvig $version" ] || fail "--version printed: $(cat "$WORK/out.log")"

run_exe --bogus
[ "$RC" -eq 2 ] || fail "--bogus: exit code $RC"
[ ! -s "$WORK/out.log" ] || fail "--bogus wrote to stdout: $(cat "$WORK/out.log")"
printf '%s\n%s\n' "bramsvig: unrecognized option '--bogus'" "Try 'bramsvig --help' for more information." >"$WORK/expected.log"
tr -d '\r' <"$WORK/err.log" | cmp -s - "$WORK/expected.log" || fail "--bogus: stderr was: $(cat "$WORK/err.log")"
echo "cli: ok"
