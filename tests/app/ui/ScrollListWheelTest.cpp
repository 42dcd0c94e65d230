// The scroll list under a mouse wheel: steps per notch, quick notches adding up, the bounds, and
// the times it must not move (a finger dragging, its owner forbidding, short content).
#include <gtest/gtest.h>

#include "app/ui/ScrollList.h"
#include "engine/display/Quad.h"
#include "support/UiFixture.h"

namespace pb {
namespace {

class ScrollListWheel : public ::testing::Test {
 protected:
  // A 1000-unit window at (0, 100) over content `height` tall; the scroll range is
  // [100 + 1000 - height, 100].
  std::shared_ptr<ScrollList> makeList(float height, std::function<bool()> allow = nullptr) {
    auto list = std::make_shared<ScrollList>(f.m.get());
    list->content->addChild(std::make_shared<engine::Quad>(800, height));
    list->init(0, 100, 800, 1000, 0, 0, std::move(allow), true);
    f.m->content->addChild(list);
    return list;
  }
  double y(const ScrollList& l) const { return l.content->y(); }
  test::UiFixture f;
};

TEST_F(ScrollListWheel, NotchesStepTheContentAndQuickOnesAddUp) {
  auto list = makeList(5000);
  const double step = ScrollList::kWheelStep;
  list->wheel(-1);
  f.advance(0.05);
  EXPECT_GT(y(*list), 100 - step);  // still gliding
  EXPECT_LT(y(*list), 100);
  f.advance(ScrollList::kWheelGlide);
  EXPECT_DOUBLE_EQ(y(*list), 100 - step);
  // Three notches within one glide go three steps, not one step from wherever the glide was.
  list->wheel(-1);
  f.advance(0.02);
  list->wheel(-1);
  f.advance(0.02);
  list->wheel(-1);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*list), 100 - 4 * step);
  // A touchpad's fractions, and back up.
  list->wheel(0.5);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*list), 100 - 3.5 * step);
}

TEST_F(ScrollListWheel, TheWheelStopsAtTheBoundsAndNeverOverscrolls) {
  auto list = makeList(2000);  // range [-900, 100]
  list->wheel(3);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*list), 100);
  list->wheel(-100);
  f.advance(0.1);
  EXPECT_GE(y(*list), -900);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*list), -900);
  list->wheel(-1);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*list), -900);
}

TEST_F(ScrollListWheel, NothingMovesWhileDraggingForbiddenOrShort) {
  bool allowed = false;
  auto list = makeList(5000, [&] { return allowed; });
  list->wheel(-1);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*list), 100) << "refused by the owner";

  allowed = true;
  ScrollList::TouchReadings r;
  r.began = {400, 500};
  list->onTouch("down", r);
  list->wheel(-1);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*list), 100) << "a finger holds the list";
  r.stop = r.start = r.began;
  list->onTouch("up", r);

  auto shortList = makeList(600);
  shortList->wheel(-1);
  f.advance(1);
  EXPECT_DOUBLE_EQ(y(*shortList), 100) << "content shorter than the window";
}

TEST_F(ScrollListWheel, TheWheelTakesOverFromAFlick) {
  auto list = makeList(20000);
  ScrollList::TouchReadings r;
  r.began = {400, 900};
  list->onTouch("down", r);
  r.moved = {400, 700};
  list->onTouch("move", r);
  r.start = {400, 830};
  r.stop = {400, 700};
  r.timeStart = 1000;
  r.timeStop = 1010;
  list->onTouch("up", r);
  f.advance(0.1);
  const double during = y(*list);
  list->wheel(1);
  f.advance(2);
  // The flick was cancelled: the content rests one step above where the wheel caught it.
  EXPECT_DOUBLE_EQ(y(*list), during + ScrollList::kWheelStep);
}

}  // namespace
}  // namespace pb
