// The analytics client (Firebase Analytics on phones): named events with text parameters.
#pragma once

#include <map>
#include <string>

namespace pb::runtime {

class Analytics {
 public:
  virtual ~Analytics() = default;
  // False where the platform has no analytics client; the caller then sends nothing.
  virtual bool available() const = 0;
  // Logs one event, e.g. "view_item" with {"item_id": "..."}.
  virtual void logEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};

}  // namespace pb::runtime
