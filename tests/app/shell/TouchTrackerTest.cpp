// The touch tracker's reports and the fling stretch it measures.
#include <gtest/gtest.h>

#include "app/shell/TouchTracker.h"

namespace pb {
namespace {

struct Recorder {
  TouchTracker t;
  std::vector<std::string> reports;
  Recorder() {
    t.send = [this](const std::string& s) { reports.push_back(s); };
  }
};

TEST(TouchTracker, TapBelowThresholdSendsDownAndUpOnly) {
  Recorder r;
  r.t.began({100, 100}, 1000);
  r.t.moved({120, 110}, 1010);  // 22 units: below 30
  r.t.ended(1050);
  EXPECT_EQ(r.reports, (std::vector<std::string>{"down", "up"}));
  EXPECT_FLOAT_EQ(r.t.stop().x, 100);
  EXPECT_FLOAT_EQ(r.t.stop().y, 100);
  EXPECT_DOUBLE_EQ(r.t.timeStop(), 1050);
}

TEST(TouchTracker, DragReportsAfterThirtyThenEveryFourUnits) {
  Recorder r;
  r.t.began({0, 0}, 0);
  const struct {
    float y;
    bool reported;
  } steps[] = {{10, false}, {29, false}, {30, true}, {33, false}, {34, true}, {37.9f, false}, {38, true}};
  size_t expected = 1;
  for (const auto& s : steps) {
    r.t.moved({0, s.y}, 10);
    if (s.reported) ++expected;
    EXPECT_EQ(r.reports.size(), expected) << "at y=" << s.y;
  }
  EXPECT_TRUE(r.t.rechecking());
  r.t.ended(20);
  EXPECT_FALSE(r.t.rechecking());
  EXPECT_FLOAT_EQ(r.t.stop().y, 38);
  EXPECT_EQ(r.reports.back(), "up");
}

TEST(TouchTracker, FlingIsMeasuredFromWhereTheFingerLastStopped) {
  Recorder r;
  r.t.began({0, 0}, 0);
  r.t.moved({0, 40}, 100);  // threshold passed: stretch starts here
  EXPECT_DOUBLE_EQ(r.t.timeStart(), 100);
  EXPECT_FLOAT_EQ(r.t.start().y, 0);
  r.t.recheck(110);  // moved 40 since the first re-check: still moving
  EXPECT_DOUBLE_EQ(r.t.timeStart(), 100);
  r.t.recheck(500);  // no movement: the finger rests
  EXPECT_DOUBLE_EQ(r.t.timeStart(), 500);
  EXPECT_FLOAT_EQ(r.t.start().y, 40);
  r.t.moved({0, 200}, 510);
  r.t.recheck(520);
  r.t.ended(530);
  EXPECT_DOUBLE_EQ(r.t.timeStart(), 500);
  EXPECT_FLOAT_EQ(r.t.stop().y, 200);
}

// A frame of a deterministic clock runs the 0.01 s re-check twice at one clock value, between
// two movement reports: the second must not take the unmoved finger for a stop, or no stroke
// ever has a length and no flick happens.
TEST(TouchTracker, ReChecksAtOneClockValueDoNotEndTheStretch) {
  Recorder r;
  r.t.began({0, 500}, 1000);
  double now = 1000;
  float y = 500;
  for (int frame = 0; frame < 6; ++frame) {
    now += 1000.0 / 60;
    y -= 40;
    r.t.moved({0, y}, now);
    r.t.recheck(now);
    r.t.recheck(now);
  }
  r.t.ended(now);
  // The stretch covers the whole stroke after the threshold, not the last frame only.
  EXPECT_GE(r.t.start().y - r.t.stop().y, 160);
  EXPECT_GT(r.t.timeStop() - r.t.timeStart(), 50);
}

TEST(TouchTracker, PhasesWithoutABeganTouchAreIgnored) {
  Recorder r;
  r.t.moved({0, 100}, 0);
  r.t.ended(0);
  EXPECT_TRUE(r.reports.empty());
  r.t.began({0, 0}, 0);
  r.t.reset();
  r.t.ended(5);
  EXPECT_EQ(r.reports, std::vector<std::string>{"down"});
}

}  // namespace
}  // namespace pb
