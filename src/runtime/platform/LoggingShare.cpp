// Log-only share sheet.
#include "runtime/platform/LoggingShare.h"

#include "runtime/core/EventLog.h"

namespace pb::runtime {

void LoggingShare::share(const std::string& text) {
  EventLog::instance().write("share", {{"text", text}});
}

}  // namespace pb::runtime
