// Headless runs over the whole application on the real content. Random input: seeded scripts
// of taps, drags, keys, turns and deactivations; each seed must run to its end without a crash,
// a hang or a sanitizer report, and leave a settings record that the next start takes as it
// is. And a script whose dump cannot be written fails.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/Config.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Host.h"
#include "runtime/host/RandomScript.h"
#include "runtime/storage/FileRecordStore.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kEvents = 5000;  // the sanitizer build is where memory faults show
#else
constexpr int kEvents = 1500;
#endif

// A temporary folder for the run.
class HeadlessRunFolder {
 protected:
  void makeFolder() {
    root_ = runtime::test::makeTempFolder("pb-random-");
    ASSERT_FALSE(root_.empty());
  }
  void removeFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  std::string root_;
};

class RandomInput : public ::testing::TestWithParam<unsigned>, protected HeadlessRunFolder {
 protected:
  void SetUp() override { makeFolder(); }
  void TearDown() override { removeFolder(); }
};

class HeadlessScript : public ::testing::Test, protected HeadlessRunFolder {
 protected:
  void SetUp() override { makeFolder(); }
  void TearDown() override { removeFolder(); }
};

// Runs `scriptText` headless on the real content with the settings record in `root`/data and a
// statistics address where nothing listens, so that posts fail at once instead of leaving the
// machine; the exit status of the run, and in `end` the application's clock when it ended.
int runHeadless(const std::string& root, const std::string& scriptText, unsigned seed, int width, int height,
                double* end) {
  std::string path = root + "/run.script";
  std::ofstream(path) << scriptText;
  runtime::Options o;
  o.headless = true;
  o.screenWidth = width;
  o.screenHeight = height;
  o.lang = "en";
  o.dataDir = root + "/data";
  o.contentDir = PB_CONTENT_DIR;
  o.seed = seed;
  runtime::Host host(o);
  if (!host.open() || !host.loadScript(path)) {
    ADD_FAILURE() << host.error();
    return -1;
  }
  Config config;
  config.setServerUrl("http://127.0.0.1:9/");
  MainApp app(host.services(), config);
  int status = host.run(app);
  if (end) *end = host.clock().now();
  return status;
}

TEST_P(RandomInput, RunsToItsEndAndLeavesAValidRecord) {
  runtime::RandomScriptOptions script;
  script.seed = GetParam();
  script.events = kEvents;
  double end = 0;
  EXPECT_EQ(runHeadless(root_, runtime::randomScript(script), GetParam(), script.width, script.height, &end),
            0);
  const std::string dataDir = root_ + "/data";
  // Every event ran: nothing ended the run early.
  EXPECT_GT(end, script.startTime + kEvents * script.minGap);

  // The record left behind is whole and every value keeps its type: a new start drops nothing.
  runtime::EventLog log;
  auto record = runtime::FileRecordStore(log, dataDir, "org", "app").load(SO::kRecordName);
  ASSERT_TRUE(record.has_value());
  runtime::MemoryRecordStore copy(log);
  copy.save(SO::kRecordName, *record);
  SO again(copy, log);
  nlohmann::json expected = *record;
  expected["runCounter"] = (*record)["runCounter"].get<long long>() + 1;
  EXPECT_EQ(again.record(), expected);
  for (const auto& entry : fs::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename(), "baza.json") << "left in the data folder";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Range(1u, 11u));

// A dump that cannot be written (a full disk) fails the run instead of reporting success.
TEST_F(HeadlessScript, ADumpThatCannotBeWrittenFailsTheRun) {
#ifndef _WIN32  // Windows has no device that is always full
  EXPECT_EQ(runHeadless(root_, "3 dump /dev/full\n4 quit\n", 1, 1080, 2400, nullptr), 1);
#endif
  EXPECT_EQ(runHeadless(root_, "3 dump " + root_ + "/tree.json\n4 quit\n", 1, 1080, 2400, nullptr), 0);
  EXPECT_GT(fs::file_size(root_ + "/tree.json"), 100u);
}

}  // namespace
}  // namespace pb
