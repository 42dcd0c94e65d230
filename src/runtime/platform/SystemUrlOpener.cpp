// System link opener.
#include "runtime/platform/SystemUrlOpener.h"

#include "runtime/core/EventLog.h"
#include "runtime/os/System.h"
#include "runtime/platform/LinkPolicy.h"

namespace pb::runtime {

// Filters links by policy, logs the accepted ones, then hands them to the system.
bool SystemUrlOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    log_.trace("SystemUrlOpener: refused the link \"" + url + "\" (only https, http and mailto)");
    return false;
  }
  // Logged before the attempt, so a link the system fails to open has both this entry and a trace
  // line.
  log_.write("url", {{"url", url}});
  std::string why;
  if (!os::openLink(url, &why)) {
    log_.trace("SystemUrlOpener: " + why);
    return false;
  }
  return true;
}

}  // namespace pb::runtime
