// What the program tells the place that hosts its window, one file per
// platform: on the desktop the window says it all and these do nothing; in
// the browser the page shows a refused address in words and gives screen
// readers the slider's state, which the picture alone cannot, and has its
// own controls in the Tab order after the panel's.
#pragma once

#include <string>

namespace app {

// The command line was refused with this error line (already on stderr).
void TellHostRefused(const std::string& error);

// Tab went round the panel's tab stops: true when the host took the
// keyboard focus (the page's own controls), false to go round as usual.
bool HostTakesFocus(bool backwards);

// The speed slider's position (its Min to Max) and whether it can be used.
void TellHostSlider(int position, bool enabled);

}  // namespace app
