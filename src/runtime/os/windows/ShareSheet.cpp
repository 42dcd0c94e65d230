// A desktop window shares through the clipboard.
#include "runtime/os/ShareSheet.h"

#include "runtime/platform/ClipboardShare.h"

namespace pb::runtime::os {

std::unique_ptr<Share> systemShare() {
  return std::make_unique<ClipboardShare>(true);
}

}  // namespace pb::runtime::os
