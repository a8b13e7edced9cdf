/*
 * Tests the command-line parser. Parse takes the arguments and an environment value and returns an
 * action (run, help, version or fail), the settings for a run and, on failure, the one line to
 * print. One parameterised test checks each case. The suites cover accepted forms, refused ones,
 * refusal taking priority over --help and --version (with bundled short options checked one by
 * one), how typed text is echoed, and the environment default for --present, which is
 * case-sensitive and checked only when the command line sets no --present and the action is a run.
 * Two more tests check the usage, version and hint texts.
 */
#include "app/cli/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace app::cli {
namespace {

using Args = std::vector<const char*>;

// One table row. Fields left out mean no environment value, a run, value-initialised Options{} and
// no error.
struct ArgCase {
  Args args;
  const char* env = nullptr;  // BRAMSVIG_PRESENT
  Action what = Action::Run;
  Options settings{};
  std::string error{};  // for Fail: the whole line
};

// Builds Options in its field order: display, present, seed, verbose.
Options With(DisplayPolicy display, PresentPath present = PresentPath::Auto, std::optional<std::uint64_t> seed = {},
             bool verbose = false) {
  return Options{display, present, seed, verbose};
}
// Seeded and Presented keep the desktop display and vary one field each.
Options Seeded(std::uint64_t seed) { return With(DisplayPolicy::Desktop, PresentPath::Auto, seed); }
Options Presented(PresentPath present) { return With(DisplayPolicy::Desktop, present); }

class CommandLine : public ::testing::TestWithParam<ArgCase> {};

TEST_P(CommandLine, GivesTheActionSettingsAndError) {
  const ArgCase& c = GetParam();
  const Parsed parsed = Parse(c.args, c.env);
  std::string shown;
  // shown joins the arguments, only to name the case in failure messages.
  for (const char* arg : c.args) shown += std::string(" ") + arg;
  EXPECT_EQ(parsed.What, c.what) << shown;
  EXPECT_EQ(parsed.Error, c.error) << shown;
  // Settings are checked only for a run; for help, version or fail only the action and the error
  // line count.
  if (c.what != Action::Run) return;
  EXPECT_EQ(parsed.Settings.Display, c.settings.Display) << shown;
  EXPECT_EQ(parsed.Settings.Present, c.settings.Present) << shown;
  EXPECT_EQ(parsed.Settings.Seed, c.settings.Seed) << shown;
  EXPECT_EQ(parsed.Settings.Verbose, c.settings.Verbose) << shown;
}

// The seed accepts leading zeros and the whole range of a 64-bit unsigned value, and a repeated
// --seed keeps the last. A repeated --window is accepted. --present=auto overrides a renderer from
// the environment, and a lone -- ends the options and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Accepted, CommandLine,
    ::testing::Values(
        ArgCase{{}},
        ArgCase{{"--help"}, nullptr, Action::Help},
        ArgCase{{"-h"}, nullptr, Action::Help},
        ArgCase{{"--version"}, nullptr, Action::Version},
        // The first of --help/--version wins, once every argument is good.
        ArgCase{{"--version", "--help"}, nullptr, Action::Version},
        ArgCase{{"-h", "--version"}, nullptr, Action::Help},
        ArgCase{{"--help", "--window", "--seed=1"}, nullptr, Action::Help},
        ArgCase{{"--window"}, nullptr, Action::Run, With(DisplayPolicy::Window)},
        ArgCase{{"--exclusive"}, nullptr, Action::Run, With(DisplayPolicy::Exclusive)},
        ArgCase{{"--window", "--window"}, nullptr, Action::Run, With(DisplayPolicy::Window)},
        ArgCase{{"--verbose"}, nullptr, Action::Run, With(DisplayPolicy::Desktop, PresentPath::Auto, {}, true)},
        ArgCase{{"--seed", "42"}, nullptr, Action::Run, Seeded(42)},
        ArgCase{{"--seed=42"}, nullptr, Action::Run, Seeded(42)},
        ArgCase{{"--seed=0"}, nullptr, Action::Run, Seeded(0)},
        ArgCase{{"--seed=007"}, nullptr, Action::Run, Seeded(7)},
        ArgCase{{"--seed=18446744073709551615"}, nullptr, Action::Run, Seeded(18446744073709551615ull)},
        ArgCase{{"--seed=1", "--seed=2"}, nullptr, Action::Run, Seeded(2)},
        // A value that looks like an option is still the value, as in getopt.
        ArgCase{{"--present", "renderer"}, nullptr, Action::Run, Presented(PresentPath::Renderer)},
        ArgCase{{"--present=framebuffer"}, nullptr, Action::Run, Presented(PresentPath::Framebuffer)},
        ArgCase{{"--present=auto"}, "renderer", Action::Run, Presented(PresentPath::Auto)},
        // Unambiguous abbreviations, as getopt_long takes them.
        ArgCase{{"--win", "--see", "5", "--pres=renderer"}, nullptr, Action::Run,
                With(DisplayPolicy::Window, PresentPath::Renderer, 5)},
        ArgCase{{"--exclusive", "--verbose", "--seed", "3", "--present", "framebuffer"}, nullptr, Action::Run,
                With(DisplayPolicy::Exclusive, PresentPath::Framebuffer, 3, true)},
        ArgCase{{"--", }, nullptr, Action::Run},
        ArgCase{{"--window", "--"}, nullptr, Action::Run, With(DisplayPolicy::Window)}));

// A seed must be plain decimal digits with no sign, space, hex prefix or trailing letters, and no
// larger than 18446744073709551615; one past it fails as well. Present values are case-sensitive.
// --window with --exclusive fails in either order, and the message always names --window first. A
// lone "-" is an operand, and after -- so is --help.
INSTANTIATE_TEST_SUITE_P(
    Refused, CommandLine,
    ::testing::Values(
        ArgCase{{"--foo"}, nullptr, Action::Fail, {}, "bramsvig: unrecognized option '--foo'"},
        ArgCase{{"--foo=1"}, nullptr, Action::Fail, {}, "bramsvig: unrecognized option '--foo=1'"},
        ArgCase{{"--=1"}, nullptr, Action::Fail, {}, "bramsvig: unrecognized option '--=1'"},
        ArgCase{{"--ver"}, nullptr, Action::Fail, {},
                "bramsvig: option '--ver' is ambiguous; possibilities: '--version' '--verbose'"},
        ArgCase{{"-x"}, nullptr, Action::Fail, {}, "bramsvig: invalid option -- 'x'"},
        ArgCase{{"-"}, nullptr, Action::Fail, {}, "bramsvig: extra operand '-'"},
        ArgCase{{"kitchen"}, nullptr, Action::Fail, {}, "bramsvig: extra operand 'kitchen'"},
        ArgCase{{"--", "--help"}, nullptr, Action::Fail, {}, "bramsvig: extra operand '--help'"},
        ArgCase{{"--help=yes"}, nullptr, Action::Fail, {}, "bramsvig: option '--help' doesn't allow an argument"},
        ArgCase{{"--seed"}, nullptr, Action::Fail, {}, "bramsvig: option '--seed' requires a value"},
        ArgCase{{"--present"}, nullptr, Action::Fail, {}, "bramsvig: option '--present' requires a value"},
        ArgCase{{"--seed="}, nullptr, Action::Fail, {},
                "bramsvig: invalid value '' for option '--seed' (a whole number from 0 to 18446744073709551615)"},
        ArgCase{{"--seed=-1"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value '-1' for option '--seed' (a whole number from 0 to 18446744073709551615)"},
        ArgCase{{"--seed=+1"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value '+1' for option '--seed' (a whole number from 0 to 18446744073709551615)"},
        ArgCase{{"--seed", " 1"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value ' 1' for option '--seed' (a whole number from 0 to 18446744073709551615)"},
        ArgCase{{"--seed", "12ab"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value '12ab' for option '--seed' (a whole number from 0 to 18446744073709551615)"},
        ArgCase{{"--seed", "0x10"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value '0x10' for option '--seed' (a whole number from 0 to 18446744073709551615)"},
        ArgCase{{"--seed", "18446744073709551616"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value '18446744073709551616' for option '--seed' (a whole number from 0 to "
                "18446744073709551615)"},
        ArgCase{{"--seed", "99999999999999999999"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value '99999999999999999999' for option '--seed' (a whole number from 0 to "
                "18446744073709551615)"},
        ArgCase{{"--present=x"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value 'x' for option '--present' (auto, renderer or framebuffer)"},
        ArgCase{{"--present", "Renderer"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value 'Renderer' for option '--present' (auto, renderer or framebuffer)"},
        ArgCase{{"--window", "--exclusive"}, nullptr, Action::Fail, {},
                "bramsvig: options '--window' and '--exclusive' cannot be used together"},
        ArgCase{{"--exclusive", "--seed=1", "--window"}, nullptr, Action::Fail, {},
                "bramsvig: options '--window' and '--exclusive' cannot be used together"}));

// --help and --version are answered only when nothing else is wrong,
// wherever the wrong argument stands.
INSTANTIATE_TEST_SUITE_P(
    RefusedBeforeHelp, CommandLine,
    ::testing::Values(
        ArgCase{{"--help", "--bogus"}, nullptr, Action::Fail, {}, "bramsvig: unrecognized option '--bogus'"},
        ArgCase{{"--bogus", "--help"}, nullptr, Action::Fail, {}, "bramsvig: unrecognized option '--bogus'"},
        ArgCase{{"--version", "kitchen"}, nullptr, Action::Fail, {}, "bramsvig: extra operand 'kitchen'"},
        ArgCase{{"-hv"}, nullptr, Action::Fail, {}, "bramsvig: invalid option -- 'v'"},
        ArgCase{{"-vh"}, nullptr, Action::Fail, {}, "bramsvig: invalid option -- 'v'"},
        ArgCase{{"--seed", "x", "--help"}, nullptr, Action::Fail, {},
                "bramsvig: invalid value 'x' for option '--seed' (a whole number from 0 to 18446744073709551615)"},
        ArgCase{{"--help", "--window", "--exclusive"}, nullptr, Action::Fail, {},
                "bramsvig: options '--window' and '--exclusive' cannot be used together"}));

// What the user typed comes back on one line: control characters and bytes
// that are no UTF-8 escaped, any other character as it is, and a long value
// cut after 60 columns.
const std::string kLong(10000, 'x');
// Exactly 60 columns, so it comes back whole with no "...".
const std::string kSixty(60, 'x');
// Each newline echoes as two columns, so only 30 of the 40 fit the 60-column cut.
const std::string kNewlines(40, '\n');
// Joins times copies of piece; with zero times the result is empty.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}
// Builds the whole expected line for a refused --present value from its echoed form.
std::string PresentRefused(const std::string& shown) {
  return "bramsvig: invalid value '" + shown + "' for option '--present' (auto, renderer or framebuffer)";
}
// A 10000-character value shows its first 60 columns and then "...". Control bytes and bytes that
// are not valid UTF-8 become \xHH in upper-case hex, or \n, \t and \r, while valid multibyte UTF-8
// passes unchanged. An invalid short option is reported by its first byte alone, escaped. The
// environment value is escaped the same way.
INSTANTIATE_TEST_SUITE_P(
    Echoed, CommandLine,
    ::testing::Values(
        ArgCase{{"--present", kLong.c_str()}, nullptr, Action::Fail, {}, PresentRefused(kSixty + "...")},
        ArgCase{{"--present", kSixty.c_str()}, nullptr, Action::Fail, {}, PresentRefused(kSixty)},
        // An escape counts its own width.
        ArgCase{{"--present", kNewlines.c_str()}, nullptr, Action::Fail, {},
                PresentRefused(Repeated("\\n", 30) + "...")},
        ArgCase{{"--present", "a\nb\tc\rd"}, nullptr, Action::Fail, {}, PresentRefused("a\\nb\\tc\\rd")},
        ArgCase{{"--present", "\x1b[2J\x7f"}, nullptr, Action::Fail, {}, PresentRefused("\\x1B[2J\\x7F")},
        // C1 controls in UTF-8 (CSI here) count as controls too.
        ArgCase{{"--present", "\xc2\x9b" "1m"}, nullptr, Action::Fail, {}, PresentRefused("\\xC2\\x9B1m")},
        ArgCase{{"--present", "r\xf8" "d"}, nullptr, Action::Fail, {}, PresentRefused("r\\xF8d")},
        ArgCase{{"--present", "\xe0\x80\x8a"}, nullptr, Action::Fail, {}, PresentRefused("\\xE0\\x80\\x8A")},
        ArgCase{{"--present", "r\xc3\xb8" "de gr\xc3\xb8" "d"}, nullptr, Action::Fail, {},
                PresentRefused("r\xc3\xb8" "de gr\xc3\xb8" "d")},
        ArgCase{{"kitchen\n"}, nullptr, Action::Fail, {}, "bramsvig: extra operand 'kitchen\\n'"},
        ArgCase{{"--bogus\x1b]0;title\x07"}, nullptr, Action::Fail, {},
                "bramsvig: unrecognized option '--bogus\\x1B]0;title\\x07'"},
        ArgCase{{"-\x01"}, nullptr, Action::Fail, {}, "bramsvig: invalid option -- '\\x01'"},
        ArgCase{{"-\xc3\xb8"}, nullptr, Action::Fail, {}, "bramsvig: invalid option -- '\\xC3'"},
        ArgCase{{}, "\x1b[31m", Action::Fail, {},
                "bramsvig: invalid value '\\x1B[31m' in BRAMSVIG_PRESENT (auto, renderer or framebuffer)"}));

// BRAMSVIG_PRESENT sets the default of --present; the command line wins, and
// only a value that would be used can fail.
INSTANTIATE_TEST_SUITE_P(
    Environment, CommandLine,
    ::testing::Values(
        ArgCase{{}, "framebuffer", Action::Run, Presented(PresentPath::Framebuffer)},
        ArgCase{{}, "renderer", Action::Run, Presented(PresentPath::Renderer)},
        ArgCase{{}, "auto", Action::Run, Presented(PresentPath::Auto)},
        ArgCase{{}, "", Action::Run, Presented(PresentPath::Auto)},
        ArgCase{{"--present=renderer"}, "framebuffer", Action::Run, Presented(PresentPath::Renderer)},
        ArgCase{{"--present=renderer"}, "gl", Action::Run, Presented(PresentPath::Renderer)},
        ArgCase{{"--help"}, "gl", Action::Help},
        ArgCase{{}, "gl", Action::Fail, {},
                "bramsvig: invalid value 'gl' in BRAMSVIG_PRESENT (auto, renderer or framebuffer)"},
        ArgCase{{"--window"}, "FRAMEBUFFER", Action::Fail, {},
                "bramsvig: invalid value 'FRAMEBUFFER' in BRAMSVIG_PRESENT (auto, renderer or framebuffer)"}));

TEST(CommandLineTexts, UsageListsExactlyTheOptionsTheParserTakes) {
  const std::string usage = Usage();
  std::vector<std::string> lines;
  // Splits the usage at each newline. A last line without one would be skipped, so the test later
  // requires a trailing newline.
  for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(usage.substr(start, end - start));
  // An option line starts with the option, its help follows on the same line.
  std::vector<std::string> listed;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    const auto dashes = line.find("--");
    const auto first = line.find_first_not_of(' ');
    // An option line is indented at least two spaces, starts with '-' and has its first "--"
    // within the first seven columns: "  -h, --help" has its first non-space at 2 and "--" at 6.
    // Wrapped help lines fail one of these and are skipped.
    if (dashes == std::string::npos || dashes > 6 || first < 2 || line[first] != '-') continue;
    // The name runs from the dashes to the first space or '=', so "--seed=N" gives --seed.
    const std::string name = line.substr(dashes, line.find_first_of(" =", dashes) - dashes);
    listed.push_back(name);
    // More than 24 characters means help text follows the option on the same line.
    EXPECT_GT(line.size(), 24u) << "no help for " << name;
    // The "1" gives options that need a value one. Only an unrecognized option fails this check,
    // so other errors, such as an extra operand after --help, are allowed.
    const Parsed parsed = Parse(Args{name.c_str(), "1"}, nullptr);
    EXPECT_EQ(parsed.Error.find("unrecognized"), std::string::npos) << name << ": " << parsed.Error;
  }
  // The options must be listed in exactly this order.
  EXPECT_EQ(listed, (std::vector<std::string>{"--help", "--version", "--window", "--exclusive", "--seed", "--present",
                                              "--verbose"}));
  // Each of these texts must appear somewhere in the usage.
  for (const char* text : {"  -h, --help", "--seed=N", "--present=WAY", "BRAMSVIG_PRESENT", "F11",
                           "without changing its mode"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTexts, VersionAndHint) {
  // The version line is the program's name, a space, the version macro from the build and a
  // newline.
  EXPECT_EQ(VersionText(), std::string("bramsvig ") + BRAMSVIG_PROJECT_VERSION + "\n");
  EXPECT_EQ(UsageHint(), "Try 'bramsvig --help' for more information.\n");
}

}  // namespace
}  // namespace app::cli
