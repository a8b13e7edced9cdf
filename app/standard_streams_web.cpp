// In the browser the streams are the page's console and always there.
#include "app/standard_streams.h"

namespace app {

void OpenStandardStreams() {}

}  // namespace app
