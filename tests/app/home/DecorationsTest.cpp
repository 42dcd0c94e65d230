// The lamps, the rising lights and the rating stars: their rules, and that every re-arming
// animation really stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/MK.h"
#include "app/home/HomeFixture.h"
#include "app/views/home/Lamp.h"
#include "app/views/home/Skylights.h"
#include "app/views/home/Stars.h"

namespace pb {
namespace {

using Decorations = test::HomeFixture;

TEST(LampRules, SwingPeriodAndAmplitudeGrowTogether) {
  EXPECT_DOUBLE_EQ(Lamp::swingAmplitude(3.0), 3);
  EXPECT_DOUBLE_EQ(Lamp::swingAmplitude(3.5), 4);
  EXPECT_DOUBLE_EQ(Lamp::swingAmplitude(4.0), 5);
  // The target lies on the side opposite the present angle, and a lamp hanging straight at 0 goes
  // to the negative side first.
  EXPECT_DOUBLE_EQ(Lamp::swingTarget(0, 4), -4);
  EXPECT_DOUBLE_EQ(Lamp::swingTarget(-3, 4), 4);
  EXPECT_DOUBLE_EQ(Lamp::swingTarget(2, 4), -4);
}

TEST(LampRules, BodiesAndLightsFollowTheTable) {
  // Indexed by lamp number: 2 is the only one with a body and no light, while 0 and 4 to 6 are
  // lights without a body.
  const bool body[] = {false, true, true, true, false, false, false};
  const bool light[] = {true, true, false, true, true, true, true};
  for (int nr = 0; nr < 7; ++nr) {
    EXPECT_EQ(Lamp::hasBody(nr), body[nr]) << nr;
    EXPECT_EQ(Lamp::hasLight(nr), light[nr]) << nr;
  }
  EXPECT_EQ(Lamp::lightY(1), 389);
  EXPECT_EQ(Lamp::lightY(3), 133);
  EXPECT_EQ(Lamp::lightY(0), 0);
}

TEST_F(Decorations, ASwingingLampCrossesSidesAndStopsWhereItIs) {
  // A fixed seed gives the same random swings on each run.
  main->random().seed(11);
  auto lamp = std::make_shared<Lamp>(*main, 1);
  ASSERT_TRUE(lamp->iLamp());
  ASSERT_TRUE(lamp->iLampOn());
  lamp->anim();
  lamp->animLight();
  // Two swings at most 4 s each: the first to the negative side, the next across to the other.
  double lo = 0, hi = 0, firstMove = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    run(1.0 / 60);
    double deg = MK::rad2deg(lamp->rotation());
    // Keeps the first angle other than 0, whose sign tells the side of the first swing.
    if (firstMove == 0) firstMove = deg;
    lo = std::min(lo, deg);
    hi = std::max(hi, deg);
  }
  EXPECT_LT(firstMove, 0);
  // Amplitudes run from 3 to 5 degrees; the extra 0.01 allows for rounding in the float rotation.
  EXPECT_LE(lo, -2.99);
  EXPECT_GE(lo, -5.01);
  EXPECT_GE(hi, 2.99);
  EXPECT_LE(hi, 5.01);
  lamp->animStop();
  float angle = lamp->rotation(), light = lamp->iLampOn()->alpha();
  // Five seconds outlast the longest swing of 4 s, so one armed again after the stop would show.
  run(5);
  EXPECT_EQ(lamp->rotation(), angle);
  EXPECT_EQ(lamp->iLampOn()->alpha(), light);
  EXPECT_EQ(engineJuggler.size(), 0);
}

TEST_F(Decorations, TheLampWithoutALightOnlySwings) {
  auto lamp = std::make_shared<Lamp>(*main, 2);
  EXPECT_FALSE(lamp->iLampOn());
  lamp->animLight();
  EXPECT_EQ(engineJuggler.size(), 0);
  lamp->anim();
  EXPECT_EQ(engineJuggler.size(), 1);
  lamp->animStop();
  EXPECT_EQ(engineJuggler.size(), 0);
}

// Heights are negative upwards, from 0 to -T at the top. The values fit a loss of half the size (1
// - 1.2 / 2 = 0.4) and a linear fade over the last 200 units (100 / 200 = 0.5).
TEST(SkylightRules, BrightnessFallsWithSizeAndNearTheTop) {
  const double T = 3000;
  EXPECT_DOUBLE_EQ(Skylights::brightness(0, 0, T), 1);
  EXPECT_DOUBLE_EQ(Skylights::brightness(1.2, 0, T), 0.4);
  EXPECT_DOUBLE_EQ(Skylights::brightness(0, -T + 200, T), 1);
  EXPECT_DOUBLE_EQ(Skylights::brightness(0, -T + 100, T), 0.5);
  EXPECT_DOUBLE_EQ(Skylights::brightness(0.6, -T, T), 0);
}

TEST(SkylightRules, DriftTiltAndRiseFollowTheHeight) {
  const double T = 3000;
  EXPECT_DOUBLE_EQ(Skylights::driftRange(0, T), 500);
  EXPECT_DOUBLE_EQ(Skylights::driftRange(-T + 200, T), 50);
  // The tilt is the share of the drift range times 20 degrees: 250 / 500 * 20 = 10.
  EXPECT_DOUBLE_EQ(Skylights::tiltDegrees(-500, 500), -20);
  EXPECT_DOUBLE_EQ(Skylights::tiltDegrees(250, 500), 10);
  EXPECT_DOUBLE_EQ(Skylights::riseDuration(0, T, 0), 20);
  EXPECT_DOUBLE_EQ(Skylights::riseDuration(0, T, 1.2), 6);
  // Half the height is left to rise, so half of the 20 s.
  EXPECT_DOUBLE_EQ(Skylights::riseDuration(-T / 2, T, 0), 10);
}

// A strip reaches 50 units to either side of an edge, so the right one spans 1030 to 1130. Only a
// path with both ends in the same strip counts: 40 to 60 leaves it, and -50 to 1130 crosses the
// screen.
TEST(SkylightRules, APathInsideOneEdgeStripIsRefused) {
  EXPECT_TRUE(Skylights::isEdgePath(-50, 50, 1080));
  EXPECT_TRUE(Skylights::isEdgePath(1030, 1130, 1080));
  EXPECT_FALSE(Skylights::isEdgePath(40, 60, 1080));
  EXPECT_FALSE(Skylights::isEdgePath(-50, 1130, 1080));
}

TEST_F(Decorations, ParticlesKeepOutOfTheEdgeStripsAndStopInvisible) {
  main->random().seed(5);
  auto layer = std::make_shared<Skylights>(*main, 1080);
  layer->setY(3000);
  ASSERT_EQ(layer->notes_array.size(), 21u);
  layer->startAnim();
  for (int round = 0; round < 40; ++round) {
    // No frame runs between rounds, so the heights checked are those standing right after
    // animNote. With the layer at 3000, -2800 is 200 units short of the top.
    for (auto& n : layer->notes_array) layer->animNote(n, 0.5);
    for (auto& n : layer->notes_array) {
      EXPECT_LE(n->y(), 0);
      EXPECT_GE(n->y(), -2800);
    }
  }
  run(3);
  bool anyLit = false;
  for (auto& n : layer->notes_array) anyLit = anyLit || n->alpha() > 0;
  EXPECT_TRUE(anyLit);
  layer->stopAnim();
  run(1);
  for (auto& n : layer->notes_array) EXPECT_EQ(n->alpha(), 0);
  EXPECT_EQ(engineJuggler.size(), 0);
}

TEST(StarRules, StarsAreCentredOnTheMiddleOne) {
  // The values fit a step of width plus 16 from the middle star: (0 - 2) * (84 + 16) = -200.
  EXPECT_EQ(Stars::starX(0, 84), -200);
  EXPECT_EQ(Stars::starX(2, 84), 0);
  EXPECT_EQ(Stars::starX(4, 84), 200);
  EXPECT_EQ(Stars::starX(1, 84.5), -100);  // -100.5, rounded half upwards
}

TEST_F(Decorations, StarsPopInTurnAndAStopMidCycleLeavesThemOut) {
  auto stars = std::make_shared<Stars>(*main);
  stars->animStart();
  run(1.35);  // star 0 has popped, star 1 (from 1.2) is popping, star 4 (from 1.8) not yet
  EXPECT_NEAR(stars->stars_array[0]->scale(), 1, 1e-3);
  EXPECT_EQ(stars->stars_array[4]->scale(), 0);
  run(1.3);  // 2.65: all pulse together
  for (auto& s : stars->stars_array) EXPECT_GT(s->scale(), 1.0f);
  stars->animStop();
  // The scale must be 0 at once, before another frame runs; the ten seconds after that show that
  // no new cycle begins.
  for (auto& s : stars->stars_array) EXPECT_EQ(s->scale(), 0);
  run(10);
  for (auto& s : stars->stars_array) EXPECT_EQ(s->scale(), 0);
  EXPECT_EQ(engineJuggler.size(), 0);
}

}  // namespace
}  // namespace pb
