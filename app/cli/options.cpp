#include "app/cli/options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/cli/version.h"

namespace app::cli {

namespace {

constexpr std::string_view kProgram = "bramsvig";
constexpr std::string_view kPresentEnv = "BRAMSVIG_PRESENT";
constexpr std::string_view kPresentChoices = "(auto, renderer or framebuffer)";
constexpr std::string_view kSeedRange = "(a whole number from 0 to 18446744073709551615)";

// What an option does to the result; a non-empty return is the error line's
// text after "bramsvig: ".
using Apply = std::string (*)(Parsed& parsed, std::string_view value);

struct OptionSpec {
  std::string_view Long;   // without the leading "--"
  char Short;              // 0: no short form
  std::string_view Value;  // placeholder of a required value; empty: a flag
  std::string_view Help;   // one line in the usage text
  Apply Set;
};

struct PresentName {
  std::string_view Name;
  PresentPath Path;
};
constexpr std::array<PresentName, 3> kPresentNames{{
    {"auto", PresentPath::Auto},
    {"renderer", PresentPath::Renderer},
    {"framebuffer", PresentPath::Framebuffer},
}};

std::optional<PresentPath> PresentFromText(std::string_view text) {
  for (const PresentName& entry : kPresentNames)
    if (entry.Name == text) return entry.Path;
  return std::nullopt;
}

// How many characters of a value an error line shows before it cuts it short.
constexpr std::size_t kShownLength = 60;

// The length of the UTF-8 sequence starting at text[at], or 0 where the bytes
// there are no well-formed sequence (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(at);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

// The character at text[at] as an error line shows it, and its length in
// bytes: control characters (C0, DEL and C1) and bytes that are no UTF-8 as
// escapes, so nothing the user typed can move the cursor or reset the
// terminal; any other character as it is.
std::string ShownCharacter(std::string_view text, std::size_t at, std::size_t* length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  *length = lead < 0x80 ? 1 : SequenceLength(text, at);
  const bool c1 = *length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
  if (lead == '\n') return "\\n";
  if (lead == '\t') return "\\t";
  if (lead == '\r') return "\\r";
  if (lead >= 0x20 && lead != 0x7F && *length != 0 && !c1) return std::string(text.substr(at, *length));
  if (*length == 0) *length = 1;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (std::size_t i = 0; i < *length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    escaped += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  }
  return escaped;
}

std::string InvalidValue(std::string_view option, std::string_view value, std::string_view choices) {
  return "invalid value " + Quoted(value) + " for option '--" + std::string(option) + "' " + std::string(choices);
}

constexpr std::array<OptionSpec, 7> kOptions{{
    {"help", 'h', "", "show this help and exit",
     [](Parsed& p, std::string_view) {
       if (p.What == Action::Run) p.What = Action::Help;
       return std::string();
     }},
    {"version", 0, "", "show the version and exit",
     [](Parsed& p, std::string_view) {
       if (p.What == Action::Run) p.What = Action::Version;
       return std::string();
     }},
    {"window", 0, "", "run in an ordinary 800x600 window that can be resized",
     [](Parsed& p, std::string_view) {
       p.Settings.Display = DisplayPolicy::Window;
       return std::string();
     }},
    {"exclusive", 0, "", "switch the screen to a real 800x600 mode while running",
     [](Parsed& p, std::string_view) {
       p.Settings.Display = DisplayPolicy::Exclusive;
       return std::string();
     }},
    {"seed", 0, "N", "start the random sequence at N, to repeat a run",
     [](Parsed& p, std::string_view value) {
       const auto seed = SeedFromText(value);
       if (!seed) return InvalidValue("seed", value, kSeedRange);
       p.Settings.Seed = seed;
       return std::string();
     }},
    {"present", 0, "WAY", "how frames reach the screen: auto, renderer, framebuffer",
     [](Parsed& p, std::string_view value) {
       const auto path = PresentFromText(value);
       if (!path) return InvalidValue("present", value, kPresentChoices);
       p.Settings.Present = *path;
       return std::string();
     }},
    {"verbose", 0, "", "tell on standard error how the display was taken",
     [](Parsed& p, std::string_view) {
       p.Settings.Verbose = true;
       return std::string();
     }},
}};

// The long option that NAME names: an exact match, or else the one option
// NAME is a prefix of, as getopt_long allows. Sets error (quoting ARG, the
// whole argument) when there is none or more than one.
const OptionSpec* FindLong(std::string_view name, std::string_view arg, std::string* error) {
  std::vector<const OptionSpec*> prefixed;
  for (const OptionSpec& option : kOptions) {
    if (name.empty()) break;
    if (option.Long == name) return &option;
    if (option.Long.starts_with(name)) prefixed.push_back(&option);
  }
  if (prefixed.size() == 1) return prefixed.front();
  if (prefixed.empty()) {
    *error = "unrecognized option " + Quoted(arg);
    return nullptr;
  }
  *error = "option " + Quoted("--" + std::string(name)) + " is ambiguous; possibilities:";
  for (const OptionSpec* option : prefixed) *error += " " + Quoted("--" + std::string(option->Long));
  return nullptr;
}

const OptionSpec* FindShort(char letter) {
  for (const OptionSpec& option : kOptions)
    if (option.Short != 0 && option.Short == letter) return &option;
  return nullptr;
}

Parsed Failed(std::string text) {
  Parsed parsed;
  parsed.What = Action::Fail;
  parsed.Error = std::string(kProgram) + ": " + std::move(text);
  return parsed;
}

}  // namespace

// Past kShownLength columns the text is cut short.
std::string Quoted(std::string_view text) {
  std::string shown;
  std::size_t columns = 0;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    const std::string character = ShownCharacter(text, at, &length);
    // An escape takes its width in columns; any other character one column.
    columns += character.size() > length ? character.size() : 1;
    if (columns > kShownLength) {
      shown += "...";
      break;
    }
    shown += character;
  }
  return "'" + shown + "'";
}

Parsed Parse(std::span<const char* const> args, const char* present_env) {
  Parsed parsed;
  bool present_given = false;
  bool window = false;
  bool exclusive = false;
  bool options_ended = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') return Failed("extra operand " + Quoted(arg));
    if (arg == "--") {
      options_ended = true;
      continue;
    }

    std::string error;
    if (arg.starts_with("--")) {
      const std::string_view body = arg.substr(2);
      const auto equals = body.find('=');
      const OptionSpec* option = FindLong(body.substr(0, equals), arg, &error);
      if (option == nullptr) return Failed(error);
      const std::string name = "--" + std::string(option->Long);
      std::string_view value;
      if (option->Value.empty()) {
        if (equals != std::string_view::npos) return Failed("option " + Quoted(name) + " doesn't allow an argument");
      } else if (equals != std::string_view::npos) {
        value = body.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return Failed("option " + Quoted(name) + " requires a value");
      }
      error = option->Set(parsed, value);
      if (!error.empty()) return Failed(error);
      present_given |= option->Long == "present";
      window |= option->Long == "window";
      exclusive |= option->Long == "exclusive";
    } else {
      // Short options may be bundled ("-h"); none of them takes a value.
      for (char letter : arg.substr(1)) {
        const OptionSpec* option = FindShort(letter);
        if (option == nullptr) return Failed("invalid option -- " + Quoted(std::string(1, letter)));
        error = option->Set(parsed, {});
        if (!error.empty()) return Failed(error);
      }
    }
  }

  if (window && exclusive) return Failed("options '--window' and '--exclusive' cannot be used together");
  // Every argument is checked before --help or --version is answered, so a
  // mistyped option next to them is never passed over in silence.
  if (parsed.What != Action::Run) return parsed;
  // The variable only sets the default, so it is read (and can fail) only
  // when the command line leaves the choice open. Empty counts as unset.
  if (!present_given && present_env != nullptr && *present_env != '\0') {
    const auto path = PresentFromText(present_env);
    if (!path)
      return Failed("invalid value " + Quoted(present_env) + " in " + std::string(kPresentEnv) + " " +
                    std::string(kPresentChoices));
    parsed.Settings.Present = *path;
  }
  return parsed;
}

std::string Usage() {
  std::string text =
      "Usage: bramsvig [OPTION]...\n"
      "A full-screen animation toy: a logo drops and bounces, then a cook talks.\n"
      "\n"
      "By default the program takes the whole screen without changing its mode:\n"
      "the 800x600 picture is scaled to fit, its shape kept, with black bars.\n"
      "\n";
  for (const OptionSpec& option : kOptions) {
    std::string left = option.Short != 0 ? std::string("  -") + option.Short + ", " : std::string(6, ' ');
    left += "--" + std::string(option.Long);
    if (!option.Value.empty()) left += "=" + std::string(option.Value);
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    text += left + std::string(option.Help) + "\n";
  }
  text +=
      "\n"
      "--exclusive gives the desktop its own mode back however the program ends,\n"
      "a crash or kill -9 included. --present=framebuffer draws into the window's\n"
      "own pixels (cheap, best without a graphics card); renderer uses SDL's\n"
      "accelerated renderer; auto picks the framebuffer when OpenGL is only a\n"
      "software rasterizer.\n"
      "\n"
      "Keys: F11 switches between window and full screen. Afslut, Enter or Space\n"
      "(right after the start) and Alt+F4 quit.\n"
      "\n"
      "Environment:\n"
      "  BRAMSVIG_PRESENT      the default of --present (auto, renderer, framebuffer)\n";
  return text;
}

std::optional<std::uint64_t> SeedFromText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;  // refused, not wrapped
    value = value * 10 + digit;
  }
  return value;
}

std::string VersionText() { return std::string(kProgram) + " " + kVersion + "\n"; }

std::string UsageHint() { return "Try 'bramsvig --help' for more information.\n"; }

}  // namespace app::cli
