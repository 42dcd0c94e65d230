// In-memory record store.
#include "runtime/storage/MemoryRecordStore.h"

#include "runtime/core/EventLog.h"

namespace pb::runtime {

std::optional<nlohmann::json> MemoryRecordStore::load(const std::string& name) {
  // A lookup through operator[] would add a null record under an absent name.
  auto it = records_.find(name);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

bool MemoryRecordStore::save(const std::string& name, const nlohmann::json& record) {
  // Refusal comes before any change, so the old record and the count stay as they were.
  if (refuseSaves_ || !record.is_object()) return false;
  records_[name] = record;
  ++saveCount_;
  return true;
}

void MemoryRecordStore::discard(const std::string& name, const std::string& why) {
  log_.trace("MemoryRecordStore: cannot use " + name + ": " + why + "; dropped");
  // Nothing is kept for inspection; erasing an unknown name does nothing.
  records_.erase(name);
}

}  // namespace pb::runtime
