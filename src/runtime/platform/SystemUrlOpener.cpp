// System link opener.
#include "runtime/platform/SystemUrlOpener.h"

#include "runtime/core/EventLog.h"
#include "runtime/os/System.h"

namespace pb::runtime {

bool SystemUrlOpener::open(const std::string& url) {
  EventLog::instance().write("url", {{"url", url}});
  std::string why;
  if (!os::openLink(url, &why)) {
    EventLog::instance().trace("SystemUrlOpener: " + why);
    return false;
  }
  return true;
}

}  // namespace pb::runtime
