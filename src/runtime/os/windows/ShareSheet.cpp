// A desktop window shares through the clipboard.
#include "runtime/os/ShareSheet.h"

#include "runtime/platform/ClipboardShare.h"

namespace pb::runtime::os {

std::unique_ptr<Share> systemShare(EventLog& log) {
  return std::make_unique<ClipboardShare>(log, true);
}

}  // namespace pb::runtime::os
