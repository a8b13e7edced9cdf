// On Windows the standard streams are those of the console the program
// attaches to at start (or none); no descriptor of them can be handed to a
// window system connection, so there is nothing to reopen.
#include "app/standard_streams.h"

namespace app {

void OpenStandardStreams() {}

}  // namespace app
