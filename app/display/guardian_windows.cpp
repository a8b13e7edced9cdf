// On Windows the mode --exclusive sets is asked for with CDS_FULLSCREEN
// (SDL's ChangeDisplaySettingsEx), which the system takes as temporary: it
// gives the desktop its own mode back when the process ends, however it
// ends. So there is no watcher to start.
#include "app/display/guardian.h"

namespace app::display {

std::unique_ptr<Guardian> Guardian::Start() { return nullptr; }

void Guardian::Disarm() { channel_ = -1; }

Guardian::~Guardian() = default;

}  // namespace app::display
