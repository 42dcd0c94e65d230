// ALSA's error lines, kept off standard error.
#include <dlfcn.h>

#include "runtime/os/System.h"

namespace pb::runtime::os {

namespace {
// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietSoundLibrary() {
  // SDL loads ALSA by itself at its audio start; loading it first, and keeping it loaded, gives
  // SDL the same library with its error handler already set. Without ALSA nothing is loaded.
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&dropAlsaError);
  }
}

}  // namespace pb::runtime::os
