// Share by copying to the clipboard.
#include "runtime/platform/ClipboardShare.h"

#include <SDL.h>

#include "runtime/core/EventLog.h"

namespace pb::runtime {

// Logs the text before touching the clipboard, so a failed copy still leaves its event; without
// `system_` the logging alone counts as success.
bool ClipboardShare::share(const std::string& text) {
  log_.write("share", {{"text", text}, {"clipboard", true}});
  if (!system_) return true;
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  log_.trace(std::string("ClipboardShare: ") + SDL_GetError());
  return false;
}

}  // namespace pb::runtime
