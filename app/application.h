// The application object: starts SDL, makes the main window, runs the message
// loop with its idle ticks, and shuts down. Returns the process exit code.
#pragma once

#include "app/cli/options.h"

namespace app {

// options.Seed is set: the entry point fills in the time of day when the
// command line gave none.
int RunApplication(const cli::Options& options);

}  // namespace app
