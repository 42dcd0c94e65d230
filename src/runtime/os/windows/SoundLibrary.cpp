// Windows' sound system writes nothing to standard error.
#include "runtime/os/System.h"

namespace pb::runtime::os {

void quietSoundLibrary() {}

}  // namespace pb::runtime::os
