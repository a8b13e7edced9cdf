#include "app/host.h"

namespace app {

// The terminal has the error line; the window shows the slider.
void TellHostRefused(const std::string&) {}
void TellHostSlider(int, bool) {}
bool HostTakesFocus(bool) { return false; }

}  // namespace app
