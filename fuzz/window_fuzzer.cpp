// The window record: bytes as they could stand in the record's file go through the bounded
// parse the record store uses, then the reader that decides where the window opens. Whatever
// the bytes, that must neither throw nor crash; a record it cannot use is moved aside, and one
// it takes gives a window that round-trips and is placed on a display at a size it accepts.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "runtime/core/EventLog.h"
#include "runtime/desktop/WindowState.h"
#include "runtime/storage/BoundedJson.h"
#include "runtime/storage/FileRecordStore.h"
#include "runtime/storage/MemoryRecordStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using pb::runtime::WindowState;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const pb::runtime::JsonLimits limits{pb::runtime::FileRecordStore::kMaxRecordBytes,
                                       pb::runtime::FileRecordStore::kMaxRecordDepth};
  auto record = pb::runtime::parseBoundedJson(text, limits);
  if (!record || !record->is_object()) return 0;
  pb::runtime::EventLog log;
  pb::runtime::MemoryRecordStore store(log);
  store.save(WindowState::kRecordName, *record);
  auto kept = WindowState::load(store);
  if (!kept) {
    if (store.load(WindowState::kRecordName)) std::abort();  // not moved aside
    return 0;
  }
  const auto& b = kept->bounds;
  if (b.width < WindowState::kMinWidth || b.height < WindowState::kMinHeight) std::abort();
  if (WindowState::fromJson(kept->toJson()) != kept) std::abort();
  const std::vector<pb::runtime::WindowRect> displays = {{0, 0, 1920, 1040}, {1920, -200, 1280, 1024}};
  const WindowState placed = WindowState::place(kept, displays);
  const auto& p = placed.bounds;
  bool inside = false;
  for (const auto& d : displays) {
    inside = inside ||
             (p.x >= d.x && p.y >= d.y && p.x + p.width <= d.x + d.width && p.y + p.height <= d.y + d.height);
  }
  if (!inside || placed.fullscreen != kept->fullscreen || placed.maximized != kept->maximized) std::abort();
  return 0;
}
