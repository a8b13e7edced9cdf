#include "app/display/guardian.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "tests/unit/scoped_env.h"

namespace app::display {
namespace {

// Where there is no X server to guard, Start() gives nothing and leaves no
// process behind; the guarding itself is tested on a real server with modes
// (tests/e2e/guardian.sh).
TEST(Guardian, NothingToGuardWithoutAnXServer) {
  struct Case {
    const char* display;
    const char* driver;
  };
  for (const Case& c : {Case{"", ""}, Case{":4242", ""}, Case{":4242", "wayland"}}) {
    ScopedEnv display("DISPLAY", c.display);
    ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
    EXPECT_EQ(Guardian::Start(), nullptr) << "DISPLAY=" << c.display << " SDL_VIDEODRIVER=" << c.driver;
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
    EXPECT_EQ(errno, ECHILD);
  }
}

}  // namespace
}  // namespace app::display
