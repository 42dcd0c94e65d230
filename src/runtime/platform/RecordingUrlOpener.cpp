// Log-only link opener.
#include "runtime/platform/RecordingUrlOpener.h"

#include "runtime/core/EventLog.h"

namespace pb::runtime {

bool RecordingUrlOpener::open(const std::string& url) {
  EventLog::instance().write("url", {{"url", url}});
  opened_.push_back(url);
  return true;
}

}  // namespace pb::runtime
