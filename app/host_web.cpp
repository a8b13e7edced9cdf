#include <emscripten.h>

#include "app/host.h"

namespace app {

// The address bar is the command line: the page says what was wrong with it.
void TellHostRefused(const std::string& error) {
  EM_ASM({ if (Module.bramsvigRefused) Module.bramsvigRefused(UTF8ToString($0)); }, error.c_str());
}

void TellHostSlider(int position, bool enabled) {
  EM_ASM({ if (Module.bramsvigSlider) Module.bramsvigSlider($0, !!$1); }, position, enabled ? 1 : 0);
}

bool HostTakesFocus(bool backwards) {
  return EM_ASM_INT({ return Module.bramsvigTabOut && Module.bramsvigTabOut(!!$0) ? 1 : 0; }, backwards ? 1 : 0) != 0;
}

}  // namespace app
