// Records kept in memory only, for tests and for runs that must not touch the disk.
#pragma once

#include <map>

#include "runtime/storage/RecordStore.h"

namespace pb::runtime {

class EventLog;

class MemoryRecordStore : public RecordStore {
 public:
  explicit MemoryRecordStore(EventLog& log) : log_(log) {}

  std::optional<nlohmann::json> load(const std::string& name) override;
  bool save(const std::string& name, const nlohmann::json& record) override;
  void discard(const std::string& name, const std::string& why) override;

  // Makes every later save fail (false) and keep the old record, as a full disk would; off.
  void setRefuseSaves(bool refuse) { refuseSaves_ = refuse; }
  // Saves accepted so far.
  int saveCount() const { return saveCount_; }

 private:
  EventLog& log_;
  std::map<std::string, nlohmann::json> records_;
  bool refuseSaves_ = false;
  int saveCount_ = 0;
};

}  // namespace pb::runtime
