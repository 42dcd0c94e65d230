// Allocator controls; glibc only.
#include "runtime/core/MemoryRelease.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pb::runtime {

MemoryRelease::~MemoryRelease() {
  if (running_.valid()) running_.wait();
}

void MemoryRelease::configure(int arenas, int mappedBytes) {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, arenas);
  // A fixed threshold also stops glibc from raising it after every large free, which would
  // move the next picture into the heap.
  mallopt(M_MMAP_THRESHOLD, mappedBytes);
#else
  (void)arenas;
  (void)mappedBytes;
#endif
}

void MemoryRelease::trimNow() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void MemoryRelease::trimSoon() {
  if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  running_ = std::async(std::launch::async, [] { trimNow(); });
}

}  // namespace pb::runtime
