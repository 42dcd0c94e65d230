// Fitting the logical stage to screens of every shape, and the turns between two layouts.
#include <gtest/gtest.h>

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

TEST(StageGeometry, TurnsAlternateBetweenRememberedLayoutsAndScaleTheContent) {
  StageGeometry g;
  g.fit({1080, 1920, 0, true}, true);
  EXPECT_EQ(g.sHeight(), 1920u);
  EXPECT_EQ(g.startOrientation(), 0);

  g.fit({1920, 1080, 0, true}, false);
  EXPECT_EQ(g.sWidth(), 1920u);
  EXPECT_EQ(g.sHeight(), 1080u);
  EXPECT_NEAR(g.contentScaleX(), 0.5625, 1e-9);
  EXPECT_NEAR(g.contentScaleY(), 1920.0 / 1080, 1e-9);

  // Back to portrait: the remembered layout and unit scale, whatever size is reported.
  g.fit({1500, 1100, 0, true}, false);
  EXPECT_EQ(g.sWidth(), 1080u);
  EXPECT_EQ(g.sHeight(), 1920u);
  EXPECT_DOUBLE_EQ(g.contentScaleX(), 1);
  EXPECT_DOUBLE_EQ(g.contentScaleY(), 1);

  // Every further refit switches to the other remembered layout.
  g.fit({1080, 1920, 0, true}, false);
  EXPECT_EQ(g.sWidth(), 1920u);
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
