// Time of one settings write: the whole record dumped, written to a temporary file, synced
// and renamed over the old one, as every change of a setting does on the main thread. Measured
// for the real record (a few hundred bytes) and for a record at the store's size limit.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/EventLog.h"
#include "runtime/storage/FileRecordStore.h"

namespace {

double medianMs(pb::runtime::FileRecordStore& store, nlohmann::json record) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) store.save("baza", record);  // the first syncs of a new file cost more
  for (int i = 0; i < 41; ++i) {
    record["n"] = i;
    auto t0 = std::chrono::steady_clock::now();
    if (!store.save("baza", record)) return -1;
    runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

int main() {
  char pattern[] = "/tmp/pb-bench-record-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string dir = pattern;
  pb::runtime::EventLog log;
  pb::runtime::FileRecordStore store(log, dir, "org", "app");
  nlohmann::json real = {{"id", 17},          {"appLng", 3},         {"runCounter", 120},  {"rateCounter", 4},
                         {"initStart", true}, {"lastView", "book3"}, {"rateClick", false}, {"isSFX", true},
                         {"isSound", true},   {"isMusic", true},     {"isLector", true},   {"isSub", false},
                         {"isStats", true},   {"firstTime", false},  {"autoRun", false}};
  nlohmann::json full = real;
  full["pad"] = std::string(pb::runtime::FileRecordStore::kMaxRecordBytes - real.dump().size() - 40, 'x');
  double small = medianMs(store, real);
  double limit = medianMs(store, full);
  std::filesystem::remove_all(dir);
  if (small < 0 || limit < 0) return 1;
  std::printf("record_write_real_record: %.3f ms\n", small);
  std::printf("record_write_at_size_limit: %.3f ms\n", limit);
  return 0;
}
