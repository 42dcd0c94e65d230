// Random input over the whole application on the real content: seeded scripts of taps, drags,
// keys, turns and deactivations. Each seed must run to its end without a crash, a hang or a
// sanitizer report, and leave a settings record that the next start takes as it is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/CONST.h"
#include "app/Config.h"
#include "app/MK.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "runtime/host/Host.h"
#include "runtime/host/RandomScript.h"
#include "runtime/storage/FileRecordStore.h"
#include "runtime/storage/MemoryRecordStore.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kEvents = 5000;  // the sanitizer build is where memory faults show
#else
constexpr int kEvents = 1500;
#endif

class RandomInput : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pb-random-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    saved_ = CONST::config();
    Config config = saved_;
    config.setServerUrl("http://127.0.0.1:9/");  // nothing listens: posts fail at once
    CONST::use(config);
  }
  void TearDown() override {
    CONST::use(saved_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  std::string root_;
  Config saved_;
};

TEST_P(RandomInput, RunsToItsEndAndLeavesAValidRecord) {
  runtime::RandomScriptOptions script;
  script.seed = GetParam();
  script.events = kEvents;
  std::string path = root_ + "/random.script";
  std::ofstream(path) << runtime::randomScript(script);

  runtime::Options o;
  o.headless = true;
  o.screenWidth = script.width;
  o.screenHeight = script.height;
  o.lang = "en";
  o.dataDir = root_ + "/data";
  o.contentDir = PB_CONTENT_DIR;
  o.seed = GetParam();
  MK::seed(GetParam());
  double end = 0;
  {
    runtime::Host host(o);
    ASSERT_TRUE(host.open()) << host.error();
    ASSERT_TRUE(host.loadScript(path)) << host.error();
    MainApp app(host.services());
    EXPECT_EQ(host.run(app), 0);
    end = host.clock().now();
  }
  // Every event ran: nothing ended the run early.
  EXPECT_GT(end, script.startTime + kEvents * script.minGap);

  // The record left behind is whole and every value keeps its type: a new start drops nothing.
  auto record = runtime::FileRecordStore(o.dataDir, "org", "app").load(SO::kRecordName);
  ASSERT_TRUE(record.has_value());
  runtime::MemoryRecordStore copy;
  copy.save(SO::kRecordName, *record);
  SO again(copy);
  nlohmann::json expected = *record;
  expected["runCounter"] = (*record)["runCounter"].get<long long>() + 1;
  EXPECT_EQ(again.record(), expected);
  for (const auto& entry : fs::directory_iterator(o.dataDir))
    EXPECT_EQ(entry.path().filename(), "baza.json") << "left in the data folder";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Range(1u, 11u));

}  // namespace
}  // namespace pb
