// Records as files: one JSON file per record name in the application's data folder. A save
// never leaves a half-written file behind, even when the process dies in the middle of it.
#pragma once

#include <string>

#include "runtime/storage/RecordStore.h"

namespace pb::runtime {

class FileRecordStore : public RecordStore {
 public:
  // Keeps records in `folder`, created when missing. An empty folder means the platform's
  // per-user data folder for the organisation and application (os::userDataFolder).
  FileRecordStore(const std::string& folder, const std::string& organisation, const std::string& application);

  std::optional<nlohmann::json> load(const std::string& name) override;
  bool save(const std::string& name, const nlohmann::json& record) override;

  // The folder in use; empty when none could be found or created (every load is then absent
  // and every save fails).
  const std::string& folder() const { return folder_; }
  // True for names made only of ASCII letters, digits, '_' and '-' (1 to 64 characters), so a
  // name can never reach outside the folder.
  static bool isValidName(const std::string& name);

 private:
  std::string pathOf(const std::string& name) const;
  void moveAside(const std::string& path);

  std::string folder_;
};

}  // namespace pb::runtime
