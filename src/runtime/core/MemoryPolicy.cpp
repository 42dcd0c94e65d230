// Allocator settings.
#include "runtime/core/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pb::runtime {

void keepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__)
  // A fixed threshold also turns off glibc's dynamic adjustment of it.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace pb::runtime
