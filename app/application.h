// The application object: starts SDL, makes the main window, runs the message
// loop with its idle ticks, and shuts down. Returns the process exit code.
#pragma once

#include "app/cli/options.h"

namespace app {

int RunApplication(const cli::Options& options);

}  // namespace app
