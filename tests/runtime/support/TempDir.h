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

// Where a test saves a picture made for people to look at: the folder the environment variable
// PB_TEST_SHOTS names, else `fallback` (the test's own TempDir, removed with it), so no test
// writes into the folder it runs in.
std::string shotFile(const TempDir& fallback, const std::string& name);

}  // namespace pb::runtime::test
