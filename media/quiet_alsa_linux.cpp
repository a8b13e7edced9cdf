#include <dlfcn.h>

#include "media/quiet_alsa.h"

namespace media {

namespace {
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

// Without a sound card the ALSA library, which SDL loads at run time, prints
// its own complaints to stderr whatever SDL then does with the failure. A
// missing device is to pass without a word, so ALSA gets a handler that says
// nothing. The handle is kept: the handler lives as long as the library.
void QuietAlsa() {
  static const bool done = [] {
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
      using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
      if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
    }
    return true;
  }();
  (void)done;
}

}  // namespace media
