// On Windows SDL starts a single video driver that writes nothing to stderr
// and has no compositor to probe: there is nothing to quiet or to catch.
#include "app/startup_crash.h"

namespace app {

StartupCrashGuard::StartupCrashGuard() = default;

StartupCrashGuard::~StartupCrashGuard() = default;

}  // namespace app
