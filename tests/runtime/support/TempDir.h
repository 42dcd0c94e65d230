// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace pb::runtime::test {

// Creates a new, empty folder in the system's temporary folder whose name starts with
// `prefix`; its path with '/' separators, or empty when none could be made.
std::string makeTempFolder(const std::string& prefix);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with a file name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace pb::runtime::test
