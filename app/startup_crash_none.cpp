// On Windows SDL starts a single video driver that writes nothing to stderr
// and has no compositor to probe, and in the browser the page's canvas is
// the only display: there is nothing to quiet or to catch. (The browser's
// program has no file descriptors to shuffle either: it is built without a
// file system.)
#include "app/startup_crash.h"

namespace app {

StartupCrashGuard::StartupCrashGuard() = default;

StartupCrashGuard::~StartupCrashGuard() = default;

}  // namespace app
