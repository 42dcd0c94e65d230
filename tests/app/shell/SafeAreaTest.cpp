// Safe-area insets on every side: a phone held sideways with its cut-out and rounded corners on
// the right and left, one upright with a notch above and a gesture bar below. Whether the
// application starts that way or the insets change under it (a turn moves a cut-out), the stage
// is drawn only inside the safe area, and home with its open panels passes the layout check.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MK.h"
#include "app/Main.h"
#include "app/MainApp.h"
#include "app/support/AppRunner.h"
#include "app/ui/Btn.h"
#include "app/utils/App.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/Settings.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "runtime/host/Host.h"
#include "runtime/host/LayoutCheck.h"

namespace pb {
namespace {

struct SafeCase {
  int w, h;
  runtime::Insets insets;
};

// A phone with the insets the device reports at start.
struct InsetRun : test::AppRunner {
  InsetRun(const SafeCase& c, const runtime::Insets& atStart) : AppRunner(c.w, c.h, "en", atStart, 3) {}
  std::vector<std::string> check() {
    auto& stage = host->stage();
    return runtime::LayoutCheck::run(stage, host->visibleStage(),
                                     {0, 0, stage.stageWidth(), stage.stageHeight()});
  }
};

// The viewport, where anything of the stage can be drawn, lies in the screen less the insets.
void expectViewportInSafeArea(InsetRun& r, const SafeCase& c) {
  engine::Rect vp = r.host->services().renderer->viewport();
  EXPECT_GE(vp.x, c.insets.left - 0.5);
  EXPECT_GE(vp.y, c.insets.top - 0.5);
  EXPECT_LE(vp.x + vp.width, c.w - c.insets.right + 0.5);
  EXPECT_LE(vp.y + vp.height, c.h - c.insets.bottom + 0.5);
}

const SafeCase kCases[] = {
    {2340, 1080, {0, 0, 90, 90}},
    {1080, 2400, {100, 60, 0, 0}},
};

TEST(SafeArea, AStartWithInsetsKeepsHomeAndItsPanelsInside) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    InsetRun r(c, c.insets);
    ASSERT_TRUE(r.ok) << r.host->error();
    r.until(13);
    expectViewportInSafeArea(r, c);
    auto problems = r.check();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    r.home().settings->show();
    r.until(14);
    problems = r.check();
    EXPECT_TRUE(problems.empty()) << "settings: " << ::testing::PrintToString(problems);
  }
}

TEST(SafeArea, InsetsThatChangeUnderARunningApplicationRefitTheStage) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    InsetRun r(c, {});
    ASSERT_TRUE(r.ok) << r.host->error();
    r.until(13);
    r.host->setInsets(c.insets);
    r.until(16);
    expectViewportInSafeArea(r, c);
    auto problems = r.check();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // The stage is the fresh start's at these insets.
    InsetRun fresh(c, c.insets);
    ASSERT_TRUE(fresh.ok);
    fresh.until(3);
    EXPECT_EQ(r.host->stage().stageWidth(), fresh.host->stage().stageWidth());
    EXPECT_EQ(r.host->stage().stageHeight(), fresh.host->stage().stageHeight());
  }
}

// Without a device component (a page in a phone's browser, a desktop window) the insets the
// window itself reports stand: the stage keeps out of them as a phone's does.
TEST(SafeArea, WithoutADeviceComponentTheWindowsOwnInsetsStand) {
  const runtime::Insets notch{60, 30, 0, 0};
  test::AppRunner run(720, 1280, "en", notch, 3, "wia");
  ASSERT_TRUE(run.ok) << run.host->error();
  ASSERT_TRUE(run.runUntil([&] { return run.main().content && run.activeView() == "home"; }, 20));
  ASSERT_NE(run.main().app, nullptr);
  EXPECT_EQ(run.main().app->marginTop(), 60u);
  EXPECT_EQ(run.main().app->marginBottom(), 30u);
  auto& stage = run.host->stage();
  EXPECT_EQ(runtime::LayoutCheck::run(stage, run.host->visibleStage(),
                                      {0, 0, stage.stageWidth(), stage.stageHeight()}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace pb
