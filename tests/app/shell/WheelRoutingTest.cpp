// The mouse wheel in a headless run of the whole application: it reaches the home shelf through
// the host in physical pixels, scrolls it in steps within its range, and leaves it alone under
// an open panel.
#include <gtest/gtest.h>

#include <memory>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/support/AppRun.h"
#include "app/ui/ScrollList.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/Settings.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "runtime/host/Host.h"

namespace pb {
namespace {

constexpr int kEnter = 13;

class WheelRun : public test::AppRun {
 protected:
  void SetUp() override {
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    start();
    if (HasFatalFailure()) return;
    // Started, shown, past the first-start lock and its fade.
    until(9);
    home = dynamic_cast<ViewHome*>(app->main()->content->view("home"));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->allowScroll());
  }
  // A wheel at a point of the stage, given to the host in physical pixels as SDL would.
  void wheelAt(engine::Point stage, float notches) {
    engine::Rect vp = host->services().renderer->viewport();
    const float px = vp.x + stage.x * vp.width / host->stage().stageWidth();
    const float py = vp.y + stage.y * vp.height / host->stage().stageHeight();
    host->wheel(*app, px, py, notches);
  }
  double shelfY() const { return home->sl->content->y(); }

  ViewHome* home = nullptr;
};

TEST_F(WheelRun, TheShelfScrollsInStepsWithinItsRange) {
  const engine::Point middle{960, 540};
  const double top = home->sl->upperBound(), bottom = home->sl->lowerBound();
  ASSERT_LT(bottom, top - 3 * ScrollList::kWheelStep) << "the shelf is several screens tall";
  const double start = shelfY();
  wheelAt(middle, -2);  // towards the user: further down the shelf
  pass(0.5);
  EXPECT_NEAR(shelfY(), std::max(bottom, start - 2 * ScrollList::kWheelStep), 0.01);
  wheelAt(middle, 1000);
  pass(0.5);
  EXPECT_NEAR(shelfY(), top, 0.01);
  wheelAt(middle, -1000);
  pass(0.5);
  EXPECT_NEAR(shelfY(), bottom, 0.01);
}

TEST_F(WheelRun, AWheelOverAnOpenPanelLeavesTheShelfBeneath) {
  home->setOverBtnNr(-1);
  home->keyHandler(kEnter);
  ASSERT_TRUE(home->settings->visible());
  pass(1);
  const engine::Rect panel = home->settings->getBounds(nullptr);
  const engine::Point overPanel{panel.x + panel.width / 2, panel.y + panel.height / 2};
  const double before = shelfY();
  wheelAt(overPanel, -3);
  wheelAt({20, 20}, -3);  // beside the panel, while it is open
  pass(0.5);
  EXPECT_DOUBLE_EQ(shelfY(), before);

  ASSERT_TRUE(home->keyBackHandler());
  pass(1);
  wheelAt(overPanel, -1);
  pass(0.5);
  EXPECT_LT(shelfY(), before) << "the same point scrolls once the panel is closed";
}

}  // namespace
}  // namespace pb
