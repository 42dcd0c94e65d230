// Per-test temporary folders.
#include "runtime/support/TempDir.h"

#include <cstdlib>
#include <filesystem>

namespace pb::runtime::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pb-runtime-XXXXXX").string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace pb::runtime::test
