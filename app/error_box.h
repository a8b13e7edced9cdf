// The application's error message box: caption "Bramsvig", stop icon, one OK
// button. The same text goes to standard error, since a box cannot always be
// shown. Tests swap the box for a recorder.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace app {

// The text as shown: a period is appended unless the last character sorts at
// or before "." (so "...(800x600 32bit)" gets none).
std::string ErrorBoxText(const std::string& message);

// Shows the box (modal) for the message; window may be null.
void ShowErrorBox(const std::string& message, SDL_Window* window);

// Replaces the box for tests; pass an empty function to restore it.
void SetErrorBoxSink(std::function<void(const std::string& shown_text)> sink);

}  // namespace app
