// Log-only link opener.
#include "runtime/platform/RecordingUrlOpener.h"

#include "runtime/core/EventLog.h"
#include "runtime/platform/LinkPolicy.h"

namespace pb::runtime {

// Checks the link policy first, so a refused link leaves only a trace line and never reaches the
// "url" log or opened().
bool RecordingUrlOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    log_.trace("RecordingUrlOpener: refused the link \"" + url + "\" (only https, http and mailto)");
    return false;
  }
  log_.write("url", {{"url", url}});
  opened_.push_back(url);
  return true;
}

}  // namespace pb::runtime
