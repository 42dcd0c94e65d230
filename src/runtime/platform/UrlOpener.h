// Opens web, store and mail links with the system's handler.
#pragma once

#include <string>

namespace pb::runtime {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands the link to the system; false when it was refused. Only links that pass
  // `isOpenableLink` go on, each logged as kind "url"; the others leave a trace line.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace pb::runtime
