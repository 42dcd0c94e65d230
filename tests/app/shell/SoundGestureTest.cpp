// Sound held back until the first touch or key, as a browser holds a page's: the start waits at
// the loading screen, asks for the touch once loading is done, plays nothing before it (not even
// the silent loop or the effects' silent first plays) and goes on to home after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/views/Content.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Host.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

using runtime::EventLog;

struct GestureRun {
  explicit GestureRun(bool soundAfterTouch) {
    options.headless = true;
    options.os = "and";
    options.soundAfterTouch = soundAfterTouch;
    options.dataDir = data.path();
    options.contentDir = PB_CONTENT_DIR;
    host = std::make_unique<runtime::Host>(options);
    host->log().setKeepInMemory(true);
    ok = host->open();
    if (!ok) return;
    app = std::make_unique<MainApp>(host->services());
    app->start();
  }
  ~GestureRun() { app.reset(); }
  GestureRun(const GestureRun&) = delete;
  GestureRun& operator=(const GestureRun&) = delete;

  void pass(double seconds) {
    double end = host->clock().now() + seconds;
    while (host->clock().now() < end) host->step(*app);
  }
  std::string view() { return app->main()->content ? app->main()->content->activeViewName() : ""; }
  // The time of the first entry of that kind, or -1.
  double firstOf(const std::string& kind) {
    for (auto& e : host->log().entries()) {
      if (e.value("kind", "") == kind) return e.value("t", -1.0);
    }
    return -1;
  }

  runtime::test::TempDir data;
  runtime::Options options;
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;
  bool ok = false;
};

TEST(SoundGesture, TheStartWaitsSilentAtTheLoadingScreenAndAsksOnceLoaded) {
  GestureRun run(true);
  ASSERT_TRUE(run.ok) << run.host->error();
  run.pass(8);
  EXPECT_TRUE(run.app->main()->atlasesLoaded());
  EXPECT_NE(run.view(), "home");
  EXPECT_EQ(run.app->main()->audio, nullptr);
  EXPECT_LT(run.firstOf("sound"), 0) << "a sound started before the first touch";
  int asks = 0;
  for (auto& e : run.host->log().entries()) asks += e.value("kind", "") == "gesture";
  EXPECT_EQ(asks, 1) << "the sign is asked for once, when loading is done";
}

// The first touch anywhere or a key ends the wait: home follows as on a start without it, and
// every sound starts after that moment.
TEST(SoundGesture, TheFirstTouchOrKeyLetsTheStartGoOnToHomeWithItsSounds) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "a key" : "a touch");
    GestureRun run(true);
    ASSERT_TRUE(run.ok) << run.host->error();
    run.pass(6);
    double touchedAt = run.host->clock().now();
    if (byKey) {
      run.host->platform().deliverKey(runtime::keys::kEnter);
    } else {
      run.host->pointer(0, 100, 100);
      run.host->pointer(2, 100, 100);
    }
    run.pass(6);
    EXPECT_EQ(run.view(), "home");
    double firstSound = run.firstOf("sound");
    EXPECT_GE(firstSound, touchedAt);
  }
}

// Where sound starts freely (the desktops, a headless run without the option), nothing waits.
TEST(SoundGesture, WithoutTheRuleTheStartNeitherWaitsNorAsks) {
  GestureRun run(false);
  ASSERT_TRUE(run.ok) << run.host->error();
  run.pass(6);
  EXPECT_EQ(run.view(), "home");
  EXPECT_GE(run.firstOf("sound"), 0);
  EXPECT_LT(run.firstOf("gesture"), 0);
}

}  // namespace
}  // namespace pb
