// The desktops ship every book with the program.
#include "runtime/os/ContentSource.h"

namespace pb::runtime::os {

std::unique_ptr<ContentPackages> systemContentPackages(EventLog& log) {
  (void)log;
  return std::make_unique<ShippedContentPackages>();
}

}  // namespace pb::runtime::os
