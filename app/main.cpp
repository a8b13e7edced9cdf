// Bramsvig: the entry point. The command line is answered before SDL is
// touched, so --help, --version and a mistyped option work without a display.
#define SDL_MAIN_HANDLED
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "app/application.h"
#include "app/console.h"
#include "app/cli/options.h"
#include "app/host.h"
#include "app/standard_streams.h"

namespace {

constexpr int kUsageError = 2;

// Without --seed each run differs: the generator starts from the time of day.
std::uint64_t TimeOfDaySeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace

int main(int argc, char** argv) {
  app::OpenStandardStreams();
  app::AttachParentConsole();
  const char* const* first = argv;
  const std::span<const char* const> args =
      argc > 1 ? std::span(first + 1, static_cast<std::size_t>(argc - 1)) : std::span<const char* const>();
  app::cli::Parsed parsed = app::cli::Parse(args, std::getenv("BRAMSVIG_PRESENT"));
  switch (parsed.What) {
    case app::cli::Action::Help:
      std::fputs(app::cli::Usage().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case app::cli::Action::Version:
      std::fputs(app::cli::VersionText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case app::cli::Action::Fail:
      std::fprintf(stderr, "%s\n%s", parsed.Error.c_str(), app::cli::UsageHint().c_str());
      app::TellHostRefused(parsed.Error);
      return kUsageError;
    case app::cli::Action::Run:
      break;
  }
  if (!parsed.Settings.Seed) parsed.Settings.Seed = TimeOfDaySeed();
  // With the seed known, a run worth seeing again can be repeated.
  if (parsed.Settings.Verbose)
    std::fprintf(stderr, "bramsvig: seed %llu\n", static_cast<unsigned long long>(*parsed.Settings.Seed));
  return app::RunApplication(parsed.Settings);
}
