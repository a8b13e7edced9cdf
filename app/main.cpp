// Bramsvig: the entry point.
#define SDL_MAIN_HANDLED
#include <chrono>

#include "app/application.h"

int main() {
  app::cli::Options options;
  // The scene's generator is seeded once from the time of day.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  options.Seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
  return app::RunApplication(options);
}
