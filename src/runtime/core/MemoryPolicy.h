// Process-wide allocator settings for an application that frees and reallocates picture and
// sound buffers of many megabytes all run long.
#pragma once

namespace pb::runtime {

// Serves every large buffer (256 KiB and up) by its own mapping, returned to the system when
// freed. glibc otherwise raises that threshold after each such free, up to 32 MiB, and later
// picture buffers come from the heaps, where fragmentation grew the peak of a 10,000-event run
// by a quarter over a 1,500-event one. Safe to call more than once; does nothing elsewhere.
void keepLargeBuffersOutOfTheHeap();

}  // namespace pb::runtime
