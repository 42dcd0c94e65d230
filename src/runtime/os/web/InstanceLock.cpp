// The browser: a page holds its records in its own storage and is its own one copy.
#include "runtime/os/InstanceLock.h"

namespace pb::runtime::os {

std::unique_ptr<InstanceLock> InstanceLock::take(const std::string& folder) {
  (void)folder;
  struct PageLock : InstanceLock {
    PageLock() { outcome_ = Outcome::First; }
  };
  return std::make_unique<PageLock>();
}

}  // namespace pb::runtime::os
