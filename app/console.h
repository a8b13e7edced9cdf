// The console the program was started from. On Windows the program is a
// windowed one, so a double-click opens no console; started from a console,
// it attaches to that one, so that --help, --version, the command line's
// errors and --verbose still reach it. Elsewhere standard output and error
// are connected already. main calls it first.
#pragma once

namespace app {

void AttachParentConsole();

}  // namespace app
