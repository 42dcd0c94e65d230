// Giving memory back to the system. glibc's allocator gives every thread that allocates its
// own arena and keeps freed pages resident; a decoded picture or sound freed on the main thread
// after a worker made it leaves its arena's pages behind, so the process grows with every
// story. Fewer arenas for the workers, large blocks mapped on their own and an explicit trim
// after a story bring it back.
// Elsewhere both are no-ops.
#pragma once

#include <future>

namespace pb::runtime {

class MemoryRelease {
 public:
  MemoryRelease() = default;
  // Waits for a trim still running.
  ~MemoryRelease();
  MemoryRelease(const MemoryRelease&) = delete;
  MemoryRelease& operator=(const MemoryRelease&) = delete;

  // Caps the allocator's arenas at `arenas` for the whole process and has every block of at
  // least `mappedBytes` (decoded pictures and sounds) mapped on its own, so freeing it returns
  // it to the system at once instead of leaving a hole in a heap; call before the worker
  // threads start allocating.
  static void configure(int arenas, int mappedBytes);
  // Returns free pages of every arena to the system, on the calling thread.
  static void trimNow();
  // The same on a background thread, so the main thread's frame is not held by it; a trim still
  // running makes this one a no-op.
  void trimSoon();

 private:
  std::future<void> running_;
};

}  // namespace pb::runtime
