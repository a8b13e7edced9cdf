// The application object: starts SDL, makes the main window, runs the message
// loop with its idle ticks, and shuts down. Returns the process exit code.
#pragma once

#include <cstdint>

namespace app {

int RunApplication(std::uint64_t seed);

}  // namespace app
