// The share sheet or the clipboard of the page.
#include "runtime/os/web/WebShare.h"

#include <emscripten.h>

#include "runtime/core/EventLog.h"
#include "runtime/os/ShareSheet.h"

namespace pb::runtime::os {

// Hands a text to the page's script, which shares it by sheet or clipboard; whether a sheet exists
// is asked at construction and kept for the log entry and copiesToClipboard().
std::unique_ptr<Share> systemShare(EventLog& log) {
  return std::make_unique<web::WebShare>(log);
}

namespace web {

WebShare::WebShare(EventLog& log)
    : log_(log),
      sheet_(MAIN_THREAD_EM_ASM_INT({ return Module.pbHasShareSheet && Module.pbHasShareSheet() ? 1 : 0; }) !=
             0) {}

bool WebShare::share(const std::string& text) {
  // Written before the page is asked, so an attempt that fails is recorded too.
  log_.write("share", {{"text", text}, {"clipboard", !sheet_}});
  bool handed = MAIN_THREAD_EM_ASM_INT({ return Module.pbShare && Module.pbShare(UTF8ToString($0)) ? 1 : 0; },
                                       text.c_str()) != 0;
  if (!handed) log_.trace("WebShare: the page has neither a share sheet nor a clipboard");
  return handed;
}

}  // namespace web
}  // namespace pb::runtime::os
