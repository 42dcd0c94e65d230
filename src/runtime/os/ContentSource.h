// Where the platform's content comes from: shipped beside the program on the desktops, fetched
// a book at a time by the browser on the web (content/ContentPackages.h).
#pragma once

#include <memory>

#include "runtime/content/ContentPackages.h"

namespace pb::runtime {
class EventLog;
}

namespace pb::runtime::os {

std::unique_ptr<ContentPackages> systemContentPackages(EventLog& log);

}  // namespace pb::runtime::os
