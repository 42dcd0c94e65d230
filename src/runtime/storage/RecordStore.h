// Persistent named records of the application (the settings record among them), each kept
// whole as one JSON object. Implementations must never leave a half-written record behind.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace pb::runtime {

class RecordStore {
 public:
  virtual ~RecordStore() = default;
  // The stored record, or nothing when it was never written. A record that cannot be read is
  // moved aside (with a trace line) and reported as absent, so the caller starts from defaults.
  virtual std::optional<nlohmann::json> load(const std::string& name) = 0;
  // Replaces the record at once and durably; false when the device refused.
  virtual bool save(const std::string& name, const nlohmann::json& record) = 0;
  // Whether `save` would accept the record by its size and nesting (the device may still
  // refuse it), so a caller can shed what it can spare before saving rather than never save.
  virtual bool fits(const nlohmann::json& record) const {
    (void)record;
    return true;
  }
  // A record that loaded but holds values its reader cannot use: moved aside (kept for
  // inspection where the store can) with a trace line giving `why`, so the next load is absent
  // and the reader's defaults apply until it is saved again.
  virtual void discard(const std::string& name, const std::string& why) = 0;
};

}  // namespace pb::runtime
