// Records as files: one JSON file per record name in the application's data folder. A save
// never leaves a half-written file behind, even when the process dies in the middle of it.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/storage/RecordStore.h"

namespace pb::runtime {

class EventLog;

class FileRecordStore : public RecordStore {
 public:
  // A record is a handful of settings, a few hundred bytes. The limits keep a damaged or
  // planted file from stalling or crashing the start, and keep the synchronous write of every
  // change on the main thread short: at the size limit, dumping and writing the record costs
  // little beside the two syncs every save needs anyway (bench/record_write). A record that
  // breaks a limit is moved aside like an unreadable one, and a save that would break one is
  // refused, so what is written can always be read back.
  static constexpr std::size_t kMaxRecordBytes = 16 * 1024;
  static constexpr int kMaxRecordDepth = 16;

  // Keeps records in `folder`, created when missing. An empty folder means the platform's
  // per-user data folder for the organisation and application (os::userDataFolder). Temporary
  // files left by writes that were cut short are removed.
  // `maxRecordBytes` replaces kMaxRecordBytes for a store of larger records.
  FileRecordStore(EventLog& log, const std::string& folder, const std::string& organisation,
                  const std::string& application, std::size_t maxRecordBytes = kMaxRecordBytes);

  std::optional<nlohmann::json> load(const std::string& name) override;
  bool save(const std::string& name, const nlohmann::json& record) override;
  bool fits(const nlohmann::json& record) const override;
  void discard(const std::string& name, const std::string& why) override;

  // The folder in use; empty when none could be found or created (every load is then absent
  // and every save fails).
  const std::string& folder() const { return folder_; }
  // True for names made only of ASCII letters, digits, '_' and '-' (1 to 64 characters), so a
  // name can never reach outside the folder.
  static bool isValidName(const std::string& name);

 private:
  void trace(const std::string& line);

  EventLog& log_;
  std::string pathOf(const std::string& name) const;
  // The text `save` writes for `record`; empty, with the reason in `why`, when it breaks a limit.
  std::string textWithinLimits(const nlohmann::json& record, std::string& why) const;
  void moveAside(const std::string& path, const std::string& why);
  void removeLeftoverTemporaries();

  std::string folder_;
  std::size_t maxRecordBytes_;
};

}  // namespace pb::runtime
