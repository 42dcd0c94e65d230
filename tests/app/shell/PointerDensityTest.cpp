// Taps on a scaled display, in a headless run of the whole application: the same window and the
// same scripted taps in window points, at 1, 1.5 and 2 pixels a point, open the same controls.
// Read as pixels, a tap at density 2 would land at half its place: the gear would open the story
// at the top left of the shelf.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/Settings.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"
#include "runtime/host/ScriptRunner.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

struct DensityRun {
  explicit DensityRun(double density) {
    options.headless = true;
    options.screenWidth = 1280;  // window points
    options.screenHeight = 720;
    options.pixelDensity = density;
    options.dataDir = data.path();
    options.contentDir = PB_CONTENT_DIR;
    host = std::make_unique<runtime::Host>(options);
  }
  bool start() {
    if (!host->open()) return false;
    app = std::make_unique<MainApp>(host->services());
    app->start();
    return true;
  }
  void until(double seconds) {
    while (host->clock().now() < seconds) host->step(*app);
  }
  // The centre of a visible control, in window points.
  engine::Point pointOf(const std::string& name) {
    engine::DisplayObject* o = runtime::ScriptRunner::findTopmost(host->stage(), name);
    if (!o) return {-1, -1};
    engine::Rect b = o->getBounds(nullptr);
    engine::Rect vp = host->services().renderer->viewport();
    const float px = vp.x + (b.x + b.width / 2) * vp.width / host->stage().stageWidth();
    const float py = vp.y + (b.y + b.height / 2) * vp.height / host->stage().stageHeight();
    return {static_cast<float>(px / options.pixelDensity), static_cast<float>(py / options.pixelDensity)};
  }
  ViewHome* home() { return dynamic_cast<ViewHome*>(app->main()->content->view("home")); }

  runtime::test::TempDir data;
  runtime::Options options;
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;
};

TEST(PointerDensity, TheSameTapsInPointsOpenTheSameControlsAtEveryDensity) {
  engine::Point gear{-1, -1}, book{-1, -1};
  for (double density : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE("density " + std::to_string(density));
    DensityRun run(density);
    ASSERT_TRUE(run.start()) << run.host->error();
    run.until(12);  // home, after the first-start intro
    EXPECT_EQ(run.host->platform().stageWidth(), static_cast<int>(1280 * density));
    if (density == 1.0) {
      // At one pixel a point, where the controls are is plain; every density must find them there.
      gear = run.pointOf("btnSettings");
      book = run.pointOf("book5");
      ASSERT_GT(gear.x, 0);
      ASSERT_GT(book.x, 0);
    }
    const std::string script = run.data.path() + "/taps.script";
    std::ofstream(script) << "12.2 tap " << gear.x << " " << gear.y << "\n"
                          << "13.6 key back\n"
                          << "14.8 tap " << book.x << " " << book.y << "\n";
    ASSERT_TRUE(run.host->loadScript(script)) << run.host->error();
    run.until(13.5);
    ViewHome* home = run.home();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->settings && home->settings->visible()) << "the gear opens the settings";
    EXPECT_EQ(run.app->activeViewName(), "home");
    run.until(16);
    EXPECT_EQ(run.app->activeViewName(), "book5") << "the book's picture opens its story";
  }
}

}  // namespace
}  // namespace pb
