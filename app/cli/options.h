// The command line: one table of options prints the usage text and parses
// the arguments into plain data. No SDL here, so the entry point can answer
// --help and --version before any display is opened, and tests drive it
// with made-up argument lists.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app::cli {

// How the window takes the display.
enum class DisplayPolicy {
  Desktop,    // full-screen over the desktop, its mode left as it is (default)
  Exclusive,  // the mode the rule picks is set for real, given back on every way out
  Window,     // an ordinary decorated, resizable 800 x 600 window
};

// Which way frames take to the screen; Auto decides once at start-up.
enum class PresentPath { Auto, Renderer, Framebuffer };

struct Options {
  DisplayPolicy Display = DisplayPolicy::Desktop;
  PresentPath Present = PresentPath::Auto;
  std::optional<std::uint64_t> Seed;  // none: seeded from the time of day
  bool Verbose = false;               // start-up choices on standard error
};

enum class Action { Run, Help, Version, Fail };

struct Parsed {
  Action What = Action::Run;
  Options Settings;
  std::string Error;  // for Fail: the one-line error, without the usage hint
};

// argv without the program name. present_env is the value of the
// BRAMSVIG_PRESENT environment variable (or null); the command line wins
// over it.
Parsed Parse(std::span<const char* const> args, const char* present_env);

// A seed as --seed takes it: plain decimal digits, 0 to 2^64 - 1; no sign,
// blank or base prefix. The headless runner reads its --seed with it too, so
// the same text seeds both the same way.
std::optional<std::uint64_t> SeedFromText(std::string_view text);

// TEXT, as typed by the user or found in the environment, quoted for a
// one-line error: control characters and bytes that are no UTF-8 escaped
// ("\n", "\x1B"), and a long text cut short with "...".
std::string Quoted(std::string_view text);

// The --help text (ends with a newline).
std::string Usage();
// The --version text, "bramsvig <version>\n".
std::string VersionText();
// What follows an error on standard error: "Try 'bramsvig --help' for more information.\n"
std::string UsageHint();

}  // namespace app::cli
