// A newcomer's first start and a second start, headless on the virtual clock: the ten steps in
// order, the loading ring, the home view, the settings record and the first-run report at a
// loopback statistics server.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/Config.h"
#include "app/Main.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "app/support/AppRunner.h"
#include "app/ui/Message.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"
#include "runtime/support/TestHttpServer.h"

namespace pb {
namespace {

using runtime::test::TempDir;
using runtime::test::TestHttpServer;

struct HeadlessRun {
  // `log`: where the run's events go (none: a log of the host's own); `config`: the
  // application's configuration.
  explicit HeadlessRun(const std::string& dataDir, runtime::EventLog* log = nullptr,
                       Config appConfig = Config())
      : config(std::move(appConfig)) {
    options.headless = true;
    options.os = "and";  // a phone or tablet, also where the tests run on Windows
    options.dataDir = dataDir;
    options.contentDir = PB_CONTENT_DIR;
    host = std::make_unique<runtime::Host>(options, log);
  }
  runtime::Options options;
  Config config;
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;

  bool start() {
    if (!host->open()) return false;
    app = std::make_unique<MainApp>(host->services(), config);
    app->start();
    return true;
  }
  void until(double seconds) {
    while (host->clock().now() < seconds) host->step(*app);
  }
  Main& main() { return *app->main(); }
};

nlohmann::json readRecord(const std::string& dir) {
  std::ifstream in(dir + "/baza.json");
  return nlohmann::json::parse(in, nullptr, false);
}

class Startup : public ::testing::Test {
 protected:
  std::vector<nlohmann::json> entries(const std::string& kind) { return capture.ofKind(kind); }
  runtime::test::LogCapture capture;
};

// A turn while the ring fills: the ring and the logo are centred on the new stage, and the three
// dots ride on the ring, the first one at its top.
TEST(LoadingRing, AResizeTakesTheDotsAlongWithTheRing) {
  test::AppRunner r(1080, 2400);
  ASSERT_TRUE(r.ok);
  ASSERT_TRUE(r.runUntil([&] { return r.main().content && r.main().content->segments() > 0; }, 3));
  r.resize(2400, 1080);
  ASSERT_TRUE(r.runUntil([&] { return r.main().sWidth() == 2376; }, 3));
  Content& c = *r.main().content;
  ASSERT_TRUE(c.ringShown()) << "loaded before the refit: nothing to see";
  auto at = [&](const char* name) {
    auto o = c.getChildByName(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? engine::Point{o->x(), o->y()} : engine::Point{};
  };
  engine::Point centre = at("loadingCircle");
  EXPECT_FLOAT_EQ(centre.x, 1188);
  EXPECT_FLOAT_EQ(centre.y, 540);
  engine::Point logo = at("loadingLogo");
  EXPECT_FLOAT_EQ(logo.x, 1188);
  EXPECT_FLOAT_EQ(logo.y, 510);
  engine::Point dot1 = at("loadingDot1");
  EXPECT_NEAR(dot1.x, 1188, 0.01);
  EXPECT_NEAR(dot1.y, 540 - 217, 0.01);
  for (auto [name, radius] : {std::pair{"loadingDot2", 217.0}, std::pair{"loadingRedDot", 219.0}}) {
    engine::Point p = at(name);
    EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 0.01) << name;
  }
}

TEST_F(Startup, FirstStartRunsTheStepsShowsHomeAndRegisters) {
  TestHttpServer server(TestHttpServer::replying("17|a|b"));
  ASSERT_GT(server.port(), 0);
  Config config;
  ASSERT_TRUE(config.setServerUrl(server.url("/apps/")));
  TempDir data;
  {
    HeadlessRun run(data.path(), &capture.log(), config);
    ASSERT_TRUE(run.start());
    run.until(0.5);
    EXPECT_TRUE(run.main().content->ringShown());
    EXPECT_GT(run.main().content->segments(), 0u);
    run.until(3.0);
    EXPECT_EQ(run.main().content->activeViewName(), "home");
    // The registration goes to a real socket: give the reply a moment of wall time.
    for (int i = 0; i < 400 && run.main().so->readInt("id") == 0; ++i) {
      run.until(run.host->clock().now() + 0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(run.main().so->readInt("id"), 17);
  }
  std::vector<std::string> steps;
  for (auto& t : entries("trace")) {
    std::string line = t["line"];
    if (line.rfind("Main: init", 0) == 0) steps.push_back(line.substr(6));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"init1", "init2", "init3", "init4", "init5", "init6", "init7",
                                             "init8", "init9", "init10"}));
  auto analytics = entries("analytics");
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics[0]["event"], "app_open");
  auto posts = entries("http");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["url"], server.url("/apps/newUser.php"));
  for (const char* field : {"id", "runCounter", "os", "lng", "appVer", "appName", "notifyDeviceId"}) {
    EXPECT_TRUE(posts[0]["fields"].contains(field)) << field;
  }
  EXPECT_EQ(posts[0]["fields"]["appName"], "moonfolio");
  EXPECT_EQ(posts[0]["fields"]["runCounter"], "1");
  EXPECT_EQ(posts[0]["fields"]["os"], "and");
  auto record = readRecord(data.path());
  EXPECT_EQ(record["runCounter"], 1);
  EXPECT_EQ(record["initStart"], true);
  EXPECT_EQ(record["id"], 17);

  // A second start counts itself and, registered already, posts nothing.
  capture.clear();
  {
    HeadlessRun run(data.path(), &capture.log(), config);
    ASSERT_TRUE(run.start());
    run.until(4.0);
    EXPECT_EQ(run.main().content->activeViewName(), "home");
  }
  EXPECT_TRUE(entries("http").empty());
  EXPECT_EQ(readRecord(data.path())["runCounter"], 2);
}

// Two applications started side by side in one process, each with its own log and its own
// statistics address: each log holds its own ten steps and nothing of the other, and each
// first-run report goes to its own address.
TEST(StartupSideBySide, EachApplicationKeepsItsOwnLogAndConfiguration) {
  runtime::test::LogCapture logs[2];
  TempDir data[2];
  Config configs[2];
  ASSERT_TRUE(configs[0].setServerUrl("http://127.0.0.1:9/first/"));
  ASSERT_TRUE(configs[1].setServerUrl("http://127.0.0.1:9/second/"));
  HeadlessRun first(data[0].path(), &logs[0].log(), configs[0]);
  HeadlessRun second(data[1].path(), &logs[1].log(), configs[1]);
  ASSERT_TRUE(first.start());
  ASSERT_TRUE(second.start());
  for (double t = 0.1; t <= 3.0; t += 0.1) {
    first.until(t);
    second.until(t);
  }
  const std::string urls[2] = {"http://127.0.0.1:9/first/newUser.php",
                               "http://127.0.0.1:9/second/newUser.php"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> steps;
    for (const auto& line : logs[i].traces()) {
      if (line.rfind("Main: init", 0) == 0) steps.push_back(line.substr(6));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"init1", "init2", "init3", "init4", "init5", "init6", "init7",
                                               "init8", "init9", "init10"}));
    auto posts = logs[i].ofKind("http");
    ASSERT_FALSE(posts.empty());
    for (const auto& post : posts) EXPECT_EQ(post["url"], urls[i]);
  }
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

class BackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = std::make_unique<HeadlessRun>(data_.path());
    ASSERT_TRUE(run_->start());
    // Keys are swallowed until the start-up steps are done, so the fixture waits for home before a
    // test presses back.
    run_->until(4.0);
    ASSERT_EQ(run_->main().content->activeViewName(), "home");
  }
  void back() { run_->main().onKeyDown(runtime::keys::kBack); }
  bool quitting() { return run_->host->platform().exitRequested(); }

  TempDir data_;
  std::unique_ptr<HeadlessRun> run_;
};

TEST_F(BackKey, TwiceWithinTheIntervalQuits) {
  back();
  EXPECT_TRUE(run_->main().msg->visible());
  EXPECT_FALSE(quitting());
  // A gap of 2.0 s still quits and the 2.5 s of the next test does not, so the interval ends
  // between the two.
  run_->until(run_->host->clock().now() + 2.0);
  back();
  EXPECT_TRUE(quitting());
}

TEST_F(BackKey, TwiceFurtherApartShowsTheToastAgainAndStays) {
  back();
  run_->until(run_->host->clock().now() + 2.5);
  back();
  EXPECT_FALSE(quitting());
  EXPECT_TRUE(run_->main().msg->visible());
}

// The toast names the back key the person has: the phone's back button, a keyboard's Esc.
TEST(BackKeyToast, NamesTheKeyOfTheDevice) {
  struct Case {
    const char* os;
    const char* phrase;
  };
  const Case cases[] = {{"and", "backToQuit"}, {"ios", "backToQuit"}, {"wia", "escToQuit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os);
    TempDir data;
    HeadlessRun run(data.path());
    run.options.os = c.os;
    run.host = std::make_unique<runtime::Host>(run.options);
    ASSERT_TRUE(run.start());
    run.until(4.0);
    ASSERT_EQ(run.main().content->activeViewName(), "home");
    run.main().onKeyDown(runtime::keys::kBack);
    ASSERT_TRUE(run.main().msg->visible());
    EXPECT_EQ(run.main().msg->tMessage2->text(), run.main().tpText(c.phrase));
    EXPECT_NE(run.main().tpText("escToQuit"), run.main().tpText("backToQuit"));
  }
}

TEST_F(BackKey, KeysBeforeTheLastStepAreSwallowed) {
  // The fixture's run is already at home, so this needs a second one, stopped 0.05 s into its
  // start-up, with its own folder.
  TempDir other;
  HeadlessRun early(other.path());
  ASSERT_TRUE(early.start());
  early.until(0.05);
  EXPECT_TRUE(early.main().onKeyDown(runtime::keys::kBack));
  EXPECT_TRUE(early.main().onKeyDown(runtime::keys::kEnter));
  EXPECT_FALSE(early.host->platform().exitRequested());
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

TEST(StageOnResize, AHeightOnlyChangeRefitsAndTheSameSizeOnlyShowsAgain) {
  TempDir data;
  HeadlessRun run(data.path());
  ASSERT_TRUE(run.start());
  run.until(4.0);
  // The layout height is capped at 1080 x 2.2 = 2376; the 2200 of the resize below stays under the
  // cap and is kept whole.
  ASSERT_EQ(run.main().sHeight(), 2376u);
  // A change of the height alone is a new shape: it gets its own layout after the debounce.
  run.host->platform().emulateResize(1080, 2200);
  EXPECT_FALSE(run.main().content->visible());
  // Still hidden after 0.9 s and shown after 1.1 s, so the debounce ends between the two.
  run.until(run.host->clock().now() + 0.9);
  EXPECT_FALSE(run.main().content->visible());
  run.until(run.host->clock().now() + 0.2);
  EXPECT_TRUE(run.main().content->visible());
  EXPECT_EQ(run.main().sHeight(), 2200u);
  EXPECT_EQ(run.host->stage().stageHeight(), 2200);
  // A report of the size already fitted hides and shows the content, with the same layout.
  run.host->platform().emulateResize(1080, 2200);
  EXPECT_FALSE(run.main().content->visible());
  run.until(run.host->clock().now() + 1.1);
  EXPECT_TRUE(run.main().content->visible());
  EXPECT_EQ(run.main().sHeight(), 2200u);
}

}  // namespace
}  // namespace pb
