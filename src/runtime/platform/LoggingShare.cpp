// Log-only share sheet.
#include "runtime/platform/LoggingShare.h"

#include "runtime/core/EventLog.h"

namespace pb::runtime {

bool LoggingShare::share(const std::string& text) {
  log_.write("share", {{"text", text}});
  return true;
}

}  // namespace pb::runtime
