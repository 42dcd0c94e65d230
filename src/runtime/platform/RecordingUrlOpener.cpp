// Log-only link opener.
#include "runtime/platform/RecordingUrlOpener.h"

#include "runtime/core/EventLog.h"
#include "runtime/platform/LinkPolicy.h"

namespace pb::runtime {

// Applies the link policy first: a refused link leaves only a trace and returns false, while an
// accepted one is logged and then kept in the list.
bool RecordingUrlOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    EventLog::instance().trace("RecordingUrlOpener: refused the link \"" + url +
                               "\" (only https, http and mailto)");
    return false;
  }
  EventLog::instance().write("url", {{"url", url}});
  opened_.push_back(url);
  return true;
}

}  // namespace pb::runtime
