// Fitting the logical stage to screens of every shape, and refits after turns and resizes.
#include <gtest/gtest.h>

#include <cmath>

#include "app/shell/StageGeometry.h"

namespace pb {
namespace {

struct FitCase {
  int w, h, marginLeft;
  bool turnedLeft;
  unsigned logicalW, logicalH;
  double vpX, vpY, vpW, vpH;
};

TEST(StageGeometry, FirstFitOfEveryScreenShape) {
  const FitCase cases[] = {
      {1080, 2400, 0, true, 1080, 2376, 0, 12, 1080, 2376},
      {1536, 2048, 0, true, 1080, 1440, 0, 0, 1536, 2048},
      {1000, 1200, 0, true, 1080, 1424, 44.94, 0, 910.11, 1200},
      {1366, 768, 0, true, 1920, 1080, 0.33, 0, 1365.33, 768},
      {2532, 1170, 0, true, 2336, 1080, 0.67, 0, 2530.67, 1170},
      {2400, 1080, 80, true, 2320, 1080, 80, 0, 2320, 1080},
      {2400, 1080, 80, false, 2320, 1080, 0, 0, 2320, 1080},
      {1080, 1080, 0, true, 1424, 1080, 0, 130.45, 1080, 819.10},
      {1080, 4000, 0, true, 1080, 2376, 0, 812, 1080, 2376},
  };
  for (const auto& c : cases) {
    StageGeometry g;
    g.fit({c.w, c.h, c.marginLeft, c.turnedLeft}, true);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(g.sWidth(), c.logicalW);
    EXPECT_EQ(g.sHeight(), c.logicalH);
    EXPECT_NEAR(g.viewport().x, c.vpX, 0.5);
    EXPECT_NEAR(g.viewport().y, c.vpY, 0.5);
    EXPECT_NEAR(g.viewport().width, c.vpW, 0.5);
    EXPECT_NEAR(g.viewport().height, c.vpH, 0.5);
    EXPECT_EQ(g.sWidth() % 2, 0u);
    EXPECT_EQ(g.sHeight() % 2, 0u);
  }
}

// Every refit starts from the screen as it is now, so a sequence of turns and window resizes
// ends in the layout a fresh start at the last size has, whatever came before; the shape of
// the window, not the previous layout, decides portrait or landscape.
TEST(StageGeometry, EveryRefitIsTheFreshLayoutOfTheNewSize) {
  struct Step {
    int w, h;
  };
  const Step steps[] = {{1080, 1920}, {1920, 1080}, {1500, 1100}, {1080, 1920}, {1400, 800},
                        {1000, 700},  {1600, 450},  {800, 1400},  {2048, 1536}, {1536, 2048}};
  StageGeometry turned;
  turned.fit({steps[0].w, steps[0].h, 0, true}, true);
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    turned.fit({s.w, s.h, 0, true}, false);
    StageGeometry fresh;
    fresh.fit({s.w, s.h, 0, true}, true);
    EXPECT_EQ(turned.sWidth(), fresh.sWidth());
    EXPECT_EQ(turned.sHeight(), fresh.sHeight());
    EXPECT_EQ(turned.orientation(), s.w < s.h ? 0 : 1);
    EXPECT_DOUBLE_EQ(turned.viewport().x, fresh.viewport().x);
    EXPECT_DOUBLE_EQ(turned.viewport().y, fresh.viewport().y);
    EXPECT_DOUBLE_EQ(turned.viewport().width, fresh.viewport().width);
    EXPECT_DOUBLE_EQ(turned.viewport().height, fresh.viewport().height);
  }
  // The start orientation stays the one of the first fit.
  EXPECT_EQ(turned.startOrientation(), 0);
}

// The stage lies in the safe area on every side: a landscape phone with its cut-out and rounded
// corners on the right, a portrait one with a notch above and a gesture bar below, a phone turned
// to the right (its cut-out, reported on the left, then lies on the right), and a tablet with
// insets on all four sides.
TEST(StageGeometry, TheStageLiesInTheSafeAreaOnEverySide) {
  struct Case {
    int w, h, top, bottom, left, right;
    bool turnedLeft;
    double safeX, safeY, safeW, safeH;
  };
  const Case cases[] = {
      {2340, 1080, 0, 0, 90, 90, true, 90, 0, 2160, 1080},
      {2340, 1080, 0, 0, 0, 90, true, 0, 0, 2250, 1080},
      {1080, 2400, 100, 60, 0, 0, true, 0, 100, 1080, 2240},
      {2400, 1080, 0, 0, 80, 0, false, 0, 0, 2320, 1080},
      {2048, 1536, 40, 30, 20, 10, true, 20, 40, 2018, 1466},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " insets " + std::to_string(c.top) + "," +
                 std::to_string(c.bottom) + "," + std::to_string(c.left) + "," + std::to_string(c.right));
    StageGeometry g;
    ScreenFacts facts{c.w, c.h, c.left, c.turnedLeft, c.right, c.top, c.bottom};
    g.fit(facts, true);
    const ViewportRect& v = g.viewport();
    EXPECT_GE(v.x, c.safeX - 0.01);
    EXPECT_GE(v.y, c.safeY - 0.01);
    EXPECT_LE(v.x + v.width, c.safeX + c.safeW + 0.01);
    EXPECT_LE(v.y + v.height, c.safeY + c.safeH + 0.01);
    // It fills the safe area along one side at least: no room is given away.
    EXPECT_TRUE(std::abs(v.width - c.safeW) < 0.5 || std::abs(v.height - c.safeH) < 0.5);
    EXPECT_EQ(g.orientation(), c.w < c.h ? 0 : 1);
  }
}

TEST(StageGeometry, MarginsThatLeaveNoRoomAreClamped) {
  struct Case {
    int w, h, marginLeft;
  };
  // A margin wider than the screen, a margin of all of it, and a negative report.
  for (const Case& c : {Case{2400, 1080, 3000}, Case{2400, 1080, 2400}, Case{2400, 1080, -500}}) {
    SCOPED_TRACE(c.marginLeft);
    StageGeometry g;
    g.fit({c.w, c.h, c.marginLeft, true}, true);
    EXPECT_GE(g.sWidth(), 1424u);
    EXPECT_EQ(g.sHeight(), 1080u);
    EXPECT_GT(g.viewport().width, 0);
    EXPECT_GE(g.viewport().x, 0);
    EXPECT_LE(g.viewport().x + g.viewport().width, c.w + 0.5);
  }
}

TEST(StageGeometry, GettersFollowTheLayout) {
  StageGeometry g;
  g.fit({2400, 1080, 0, true}, true);
  EXPECT_EQ(g.sLonger(), 2376u);
  EXPECT_EQ(g.sShorter(), 1080u);
  EXPECT_DOUBLE_EQ(g.centerH(), 1188);
  EXPECT_DOUBLE_EQ(g.centerV(), 540);
  EXPECT_EQ(g.orientation(), 1);
  EXPECT_DOUBLE_EQ(g.sRatio(), 2.2);
  g.fit({1366, 768, 0, true}, true);
  EXPECT_DOUBLE_EQ(g.sRatio(), 1.78);
}

}  // namespace
}  // namespace pb
