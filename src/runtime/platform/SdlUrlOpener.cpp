// System link opener.
#include "runtime/platform/SdlUrlOpener.h"

#include <SDL.h>

#include "runtime/core/EventLog.h"
#include "runtime/platform/LinkPolicy.h"

namespace pb::runtime {

// Checks the link against the policy, logs it as an event, then hands it to SDL; because the event
// comes first, a link SDL fails to open is logged too.
bool SdlUrlOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    EventLog::instance().trace("SdlUrlOpener: refused the link \"" + url +
                               "\" (only https, http and mailto)");
    return false;
  }
  EventLog::instance().write("url", {{"url", url}});
  if (SDL_OpenURL(url.c_str()) != 0) {
    EventLog::instance().trace(std::string("SdlUrlOpener: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace pb::runtime
