// The share component of a window that is not headless: the desktops have no share sheet and
// copy the text to the clipboard; the browser offers its own sheet (the Web Share API) where it
// has one, and copies the text elsewhere.
#pragma once

#include <memory>

#include "runtime/platform/Share.h"

namespace pb::runtime {
class EventLog;
}

namespace pb::runtime::os {

std::unique_ptr<Share> systemShare(EventLog& log);

}  // namespace pb::runtime::os
