// The settings record: bytes as they could stand in the record's file go through the same
// bounded parse as at start, then into the settings store, which counts the start, applies the
// defaults and writes the record back. Whatever the bytes, that must neither crash nor break
// the record: what it writes is an object that the bounded parse takes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/SO.h"
#include "runtime/core/EventLog.h"
#include "runtime/storage/BoundedJson.h"
#include "runtime/storage/MemoryRecordStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const pb::runtime::JsonLimits limits{64 * 1024, 16};
  auto record = pb::runtime::parseBoundedJson(text, limits);
  if (!record) return 0;
  pb::runtime::EventLog log;
  pb::runtime::MemoryRecordStore store(log);
  store.save(pb::SO::kRecordName, *record);
  pb::SO so(store, log);
  so.add("runCounter", 1);
  so.write("lastView", "home");
  auto saved = store.load(pb::SO::kRecordName);
  if (!saved || !saved->is_object()) std::abort();
  auto again = pb::runtime::parseBoundedJson(saved->dump(), {1u << 20, 17});
  if (!again || *again != *saved) std::abort();
  if (so.readInt("runCounter", -1) < 1) std::abort();
  return 0;
}
