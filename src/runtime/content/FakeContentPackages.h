// Content packages for tests of their users: each package arrives, progresses or fails when
// the test says so; one never asked for stays Loading.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/content/ContentPackages.h"

namespace pb::runtime {

class FakeContentPackages : public ContentPackages {
 public:
  void request(const std::string& name) override;
  Status status(const std::string& name) const override;

  // Every request made, in order (asking again for a package repeats it).
  const std::vector<std::string>& requests() const { return requests_; }
  void setProgress(const std::string& name, double fraction);
  void makeReady(const std::string& name);
  void fail(const std::string& name, const std::string& why);

 private:
  std::vector<std::string> requests_;
  std::map<std::string, Status> packages_;
};

}  // namespace pb::runtime
