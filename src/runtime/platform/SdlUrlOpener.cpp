// System link opener.
#include "runtime/platform/SdlUrlOpener.h"

#include <SDL.h>

#include "runtime/core/EventLog.h"

namespace pb::runtime {

bool SdlUrlOpener::open(const std::string& url) {
  EventLog::instance().write("url", {{"url", url}});
  if (SDL_OpenURL(url.c_str()) != 0) {
    EventLog::instance().trace(std::string("SdlUrlOpener: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace pb::runtime
