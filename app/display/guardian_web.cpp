// In the browser the page's canvas is the display: no mode is ever switched,
// so there is nothing to guard and no watcher to start.
#include "app/display/guardian.h"

namespace app::display {

std::unique_ptr<Guardian> Guardian::Start() { return nullptr; }

void Guardian::Disarm() { channel_ = -1; }

Guardian::~Guardian() = default;

}  // namespace app::display
