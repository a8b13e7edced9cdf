# The command line's checks, shared by the Linux end-to-end test (e2e/cli.sh)
# and the Windows one (windows/cli.sh): the same program answers the same way
# on both. The caller defines run ARGS..., which runs the program with no
# display and sets RC, its output in $WORK/out.log and $WORK/err.log. A
# Windows console ends its lines with CR LF; the checks compare the text.

# text FILE: FILE's text with the line ends of either system.
text() { tr -d '\r' <"$1"; }

# expect_help OPTION...: --help ends with 0 and prints the usage line and
# every OPTION on stdout, nothing on stderr.
expect_help() {
  run --help
  [ "$RC" -eq 0 ] || fail "--help: exit code $RC"
  [ ! -s "$WORK/err.log" ] || fail "--help wrote to stderr: $(cat "$WORK/err.log")"
  text "$WORK/out.log" | head -1 | grep -q '^Usage: bramsvig ' || fail "--help: no usage line: $(head -3 "$WORK/out.log")"
  local option
  for option in "$@"; do
    grep -q -- "$option" "$WORK/out.log" || fail "--help does not mention $option"
  done
}

# expect_version: --version ends with 0 and prints the project's version, the
# one the package and the manual page carry.
expect_version() {
  local version
  version=$(sed -nE 's/^project\(Bramsvig VERSION ([0-9.]+).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
  run --version
  [ "$RC" -eq 0 ] || fail "--version: exit code $RC"
  [ "$(text "$WORK/out.log")" = "bramsvig $version" ] || fail "--version printed: $(cat "$WORK/out.log")"
  [ ! -s "$WORK/err.log" ] || fail "--version wrote to stderr: $(cat "$WORK/err.log")"
}

# wrong ARGS... -- ERROR: exit 2, the error line and the hint, no output.
wrong() {
  local args=() error
  while [ "$1" != -- ]; do args+=("$1"); shift; done
  error=$2
  run "${args[@]}"
  [ "$RC" -eq 2 ] || fail "${args[*]}: exit code $RC"
  [ ! -s "$WORK/out.log" ] || fail "${args[*]}: wrote to stdout: $(cat "$WORK/out.log")"
  printf '%s\n%s\n' "$error" "Try 'bramsvig --help' for more information." >"$WORK/expected.log"
  text "$WORK/err.log" | cmp -s - "$WORK/expected.log" || fail "${args[*]}: stderr was: $(cat "$WORK/err.log")"
}
