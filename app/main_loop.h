// The message loop, one file per platform: the desktop's sleeps in
// SDL_WaitEventTimeout between ticks, the browser's runs from the page's
// animation callback. Both feed every pending event to the main window and
// then give it one idle pass; neither knows the window's members.
#pragma once

#include <functional>

namespace app {

class TForm1;

// Runs the loop until the form closes, then calls finish once. On the desktop
// it returns after finish; in the browser it returns at once and the page
// calls back until the form closes.
void RunMessageLoop(TForm1& form, std::function<void()> finish);

}  // namespace app
