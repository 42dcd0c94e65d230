// Absent device component of the desktop; everything is inline in the header.
#include "runtime/platform/NullDeviceInfo.h"
