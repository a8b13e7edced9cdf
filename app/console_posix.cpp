#include "app/console.h"

namespace app {

// Linux and the browser start the program with its standard output and
// error in place.
void AttachParentConsole() {}

}  // namespace app
