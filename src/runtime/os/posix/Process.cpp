// Linux and the browser: a program's output goes where it was started from, and a package
// manager replaces the files of a running program safely.
#include "runtime/os/Process.h"

namespace pb::runtime::os {

void useParentConsole() {}

void markRunning() {}

}  // namespace pb::runtime::os
