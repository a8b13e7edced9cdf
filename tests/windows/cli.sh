#!/usr/bin/env bash
# The command line of bramsvig.exe, run from a shell as from a console:
# --help and --version print there and end with 0, and an unknown option
# ends with 2 and the same one-line error (and hint) as on Linux, with
# nothing on standard output. No display is needed for any of them.
source "$(dirname "$0")/lib/wine.bash"
source "$(dirname "$0")/../e2e/lib/cli.bash"

unset DISPLAY
run() { run_exe "$@"; }
expect_help --window --exclusive --seed --present --verbose
expect_version
wrong --bogus -- "bramsvig: unrecognized option '--bogus'"
echo "cli: ok"
