#include "app/error_box.h"

#include <cstdio>

#include "app/error_box_native.h"
#include "app/quit_signals.h"

namespace app {

namespace {
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

std::string ErrorBoxText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void ShowErrorBox(const std::string& message, SDL_Window* window) {
  const std::string text = ErrorBoxText(message);
  if (Sink()) {
    Sink()(text);
    return;
  }
  std::fprintf(stderr, "bramsvig: %s\n", text.c_str());
  std::fflush(stderr);
  // A quit signal while the box is open ends the box and then the program.
  if (QuitRequested()) return;
  SetBoxOpen(true);
  ShowNativeErrorBox(text, window);
  SetBoxOpen(false);
}

void SetErrorBoxSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace app
