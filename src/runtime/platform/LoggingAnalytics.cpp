// Log-only analytics.
#include "runtime/platform/LoggingAnalytics.h"

#include "runtime/core/EventLog.h"

namespace pb::runtime {

// Copies the parameters into a JSON object and logs one entry; starting from an explicit object
// makes an empty map log as {} rather than null.
void LoggingAnalytics::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [k, v] : params) p[k] = v;
  log_.write("analytics", {{"event", name}, {"params", std::move(p)}});
}

}  // namespace pb::runtime
