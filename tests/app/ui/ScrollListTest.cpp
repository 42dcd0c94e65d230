// The scroll list: flick figures, bounds with and without overscroll, snap back, scrolling on
// request, and dragging through the main object's touch reports.
#include <gtest/gtest.h>

#include "app/ui/Message.h"
#include "app/ui/ScrollList.h"
#include "engine/display/Quad.h"
#include "support/UiFixture.h"

namespace pb {
namespace {

using Readings = ScrollList::TouchReadings;

TEST(ScrollListFlick, SpeedMapsOntoDistanceAndTime) {
  // The speed is v = (|d| - 30) / t, held to at most 30, and the sign of d gives the direction.
  // For d = 130 and t = 100, v is 1; 12500 / 30 is 416.67 and the table expects the whole 416. The
  // time does not shrink in proportion: it is still 1.65 at v = 1.
  struct Case {
    double d, t;
    bool flicks;
    double distance, time;
  } cases[] = {
      {330, 10, true, 12500, 3},                                   // v = 30: the top of both ranges
      {-330, 10, true, -12500, 3},   {130, 100, true, 416, 1.65},  // v = 1
      {-130, 100, true, -416, 1.65}, {1000, 1, true, 12500, 3},    // faster than the range: clamped
      {30, 50, false, 0, 0},                                       // 30 units or less is no stroke
      {-30, 50, false, 0, 0},        {200, 0.01, false, 0, 0},     // no time, no flick
      {0, 0, false, 0, 0},                                         // a tap
  };
  for (const auto& c : cases) {
    auto f = ScrollList::flickFor(c.d, c.t);
    ASSERT_EQ(f.has_value(), c.flicks) << c.d << " in " << c.t;
    // An empty result has no distance or time to compare, and dereferencing it would be undefined.
    if (!f) continue;
    EXPECT_DOUBLE_EQ(f->distance, c.distance) << c.d << " in " << c.t;
    EXPECT_NEAR(f->time, c.time, 1e-9) << c.d << " in " << c.t;
  }
}

class ScrollListTest : public ::testing::Test {
 protected:
  // A 1000-unit window at (0, 100) over content `height` tall.
  std::shared_ptr<ScrollList> makeList(float height, bool allowOut, std::function<bool()> allow = nullptr) {
    auto list = std::make_shared<ScrollList>(f.m.get());
    // The content has to be there before init, because init measures it to set the scroll range.
    list->content->addChild(std::make_shared<engine::Quad>(800, height));
    list->init(0, 100, 800, 1000, 0, 0, std::move(allow), allowOut);
    f.m->content->addChild(list);
    return list;
  }
  // A stroke reported by the main object: down at `y0`, a move to `y1`, up, with the last
  // stretch covering `d` units in `ms` milliseconds.
  static void stroke(ScrollList& list, float y0, float y1, double d, double ms) {
    Readings r;
    r.began = {400, y0};
    list.onTouch("down", r);
    r.moved = {400, y1};
    list.onTouch("move", r);
    // The start is worked back from the stop, so the flick's figures are independent of the drag.
    // With y1 = 800 and d = -330 the last stretch runs from 1130 to 800; a negative d means an
    // upward stroke.
    r.start = {400, static_cast<float>(y1 - d)};
    r.stop = {400, y1};
    r.timeStart = 1000;
    r.timeStop = 1000 + ms;
    list.onTouch("up", r);
  }
  // googletest builds a new fixture object for each test, so no tween or clock reading carries
  // over.
  test::UiFixture f;
};

TEST_F(ScrollListTest, InitTakesTheRangeFromTheContent) {
  auto list = makeList(5000, true);
  EXPECT_TRUE(list->isInit());
  EXPECT_DOUBLE_EQ(list->listHeight(), 5000);
  EXPECT_DOUBLE_EQ(list->mHeight(), 1000);
  EXPECT_DOUBLE_EQ(list->upperBound(), 100);
  // At this position the content's bottom edge meets the window's: 1100 - 5000 = -3900. Upper and
  // lower refer to the scroll range, and the lower bound is the smaller number.
  EXPECT_DOUBLE_EQ(list->lowerBound(), 100 + 1000 - 5000);
  EXPECT_FLOAT_EQ(list->content->y(), 100);
  EXPECT_EQ(list->content->mask(), list->contentMask);

  list->content->setY(-700);
  // Both quads start at the same place and overlap, so the new height is the larger one, 9000, and
  // not the sum.
  list->content->addChild(std::make_shared<engine::Quad>(800, 9000));
  EXPECT_DOUBLE_EQ(list->listHeight(), 5000) << "added content waits for the next init";
  list->init(0, 100, 800, 1000);
  EXPECT_DOUBLE_EQ(list->listHeight(), 9000);
  EXPECT_FLOAT_EQ(list->content->y(), 100) << "init puts the content back at the top";
}

TEST_F(ScrollListTest, FastFlickStopsDeadAtTheBoundWithoutOverscroll) {
  auto list = makeList(5000, false);
  // The drag moves the content from 100 to 0, then v = 30 asks for 12500 more over 3 s. The bound
  // at -3900 is reached within the first half second and must end the tween, not just hold the
  // position.
  stroke(*list, 900, 800, -330, 10);
  f.advance(0.5);
  EXPECT_FLOAT_EQ(list->content->y(), -3900) << "clamped to the lower bound";
  EXPECT_FALSE(f.juggler.containsTweens(list->content)) << "the flick ended there";
}

TEST_F(ScrollListTest, SlowFlickTravelsItsDistanceOverItsTime) {
  // Content this tall puts the lower bound at -18900, far beyond the 416 units of this flick, so
  // no clamping disturbs the figures.
  auto list = makeList(20000, false);
  stroke(*list, 900, 800, -130, 100);
  const float afterDrag = list->content->y();
  EXPECT_FLOAT_EQ(afterDrag, 0) << "the drag follows the finger one to one";
  // The flick lasts 1.65 s, so it still runs at 1.6 s and is over at 1.66 s.
  f.advance(1.6);
  EXPECT_TRUE(f.juggler.containsTweens(list->content));
  f.advance(0.06);
  EXPECT_FALSE(f.juggler.containsTweens(list->content));
  EXPECT_FLOAT_EQ(list->content->y(), afterDrag - 416);
}

TEST_F(ScrollListTest, AFingerOnAGlidingListStopsItAndIsMarkedSo) {
  auto list = makeList(5000, false);
  // The drag leaves the content at -300 and the flick aims for -716, well inside the range, so
  // only the finger can stop it early.
  stroke(*list, 900, 500, -130, 100);  // a slow flick upwards, 1.65 s long
  f.advance(0.3);
  ASSERT_TRUE(f.juggler.containsTweens(list->content));
  float caught = list->content->y();
  Readings r;
  r.began = {400, 600};
  list->onTouch("down", r);
  EXPECT_TRUE(list->touchStoppedGlide());
  f.advance(0.5);
  EXPECT_FLOAT_EQ(list->content->y(), caught) << "the glide stopped under the finger";
  list->onTouch("up", r);
  // The next touch, on a list at rest, is an ordinary one.
  list->onTouch("down", r);
  EXPECT_FALSE(list->touchStoppedGlide());
}

TEST_F(ScrollListTest, FlickPastABoundTurnsBackWithOverscroll) {
  auto list = makeList(5000, true);
  stroke(*list, 900, 800, -330, 10);
  // The flick passes the lower bound, 0.05 s later the snap back takes over for 0.3 s.
  f.advance(1.0);
  EXPECT_FLOAT_EQ(list->content->y(), -3900);
  // The flag is still set when the content rests on the bound again, so it does not tell the
  // present position.
  EXPECT_TRUE(list->isOutOfScale());
  EXPECT_FALSE(f.juggler.containsTweens(list->content));
}

TEST_F(ScrollListTest, DragPastTheTopSnapsBackOnUp) {
  auto list = makeList(5000, true);
  Readings r;
  r.began = {400, 300};
  list->onTouch("down", r);
  r.moved = {400, 500};
  list->onTouch("move", r);
  EXPECT_FLOAT_EQ(list->content->y(), 300) << "dragged 200 past the top";
  r.start = r.began;
  r.stop = r.moved;
  list->onTouch("up", r);
  // Half of the 0.3 s snap back: the content is on its way but not yet at the bound.
  f.advance(0.15);
  EXPECT_GT(list->content->y(), 100);
  f.advance(0.15);
  EXPECT_FLOAT_EQ(list->content->y(), 100);
}

TEST_F(ScrollListTest, WithoutOverscrollTheDragIsClamped) {
  auto list = makeList(5000, false);
  Readings r;
  r.began = {400, 300};
  list->onTouch("down", r);
  r.moved = {400, 500};
  list->onTouch("move", r);
  // The finger asks for 300, but without overscroll the content may not pass 100 even during the
  // drag.
  EXPECT_FLOAT_EQ(list->content->y(), 100);
}

TEST_F(ScrollListTest, ShortContentNeverMovesByDragging) {
  // With 400 units in a 1000-unit window the bounds change order: the upper one is 100 and the
  // lower one 100 + 1000 - 400 = 700.
  auto list = makeList(400, true);
  stroke(*list, 900, 500, -330, 10);
  f.advance(1);
  EXPECT_FLOAT_EQ(list->content->y(), 100);
  // The lower bound lies below the upper one: targets above U give U, all others L.
  list->scrollToY(50);
  f.advance(0.5);
  EXPECT_FLOAT_EQ(list->content->y(), 700);
  list->scrollToY(2000);
  f.advance(0.5);
  EXPECT_FLOAT_EQ(list->content->y(), 100);
  // A target equal to the upper bound is not above it, so it goes to 700 like the 50 did.
  list->scrollToY(100);
  f.advance(0.5);
  EXPECT_FLOAT_EQ(list->content->y(), 700);
}

TEST_F(ScrollListTest, ScrollToYHoldsTheBoundsAndEasesThere) {
  auto list = makeList(5000, true);
  // The target is clamped to -3900 before the move starts. Without a time argument the move takes
  // 0.5 s, so half way through the content is still short of it.
  list->scrollToY(-9999);
  f.advance(0.25);
  EXPECT_GT(list->content->y(), -3900);
  f.advance(0.25);
  EXPECT_FLOAT_EQ(list->content->y(), -3900) << "the content's bottom on the window's bottom";
  list->scrollToY(-1200, 1);
  f.advance(1);
  EXPECT_FLOAT_EQ(list->content->y(), -1200);
  // The reset takes effect at once, without any time passing.
  list->resetPosition();
  EXPECT_FLOAT_EQ(list->content->y(), 100);

  // This list never had init called, so it has no range to hold a target against, and the request
  // is dropped.
  ScrollList fresh(f.m.get());
  fresh.scrollToY(-500);
  EXPECT_FALSE(f.juggler.containsTweens(fresh.content)) << "nothing before init";
}

TEST_F(ScrollListTest, DownOutsideTheZoneOrRefusedLeavesAFlickAlone) {
  bool allowed = true;
  // The lambda captures the flag by reference, so the test can change the owner's answer while the
  // list is alive.
  auto list = makeList(20000, false, [&] { return allowed; });
  stroke(*list, 900, 800, -330, 10);
  f.advance(0.2);
  Readings outside;
  // The touch zone spans 100 to 1100, so 1500 misses it. Neither a miss nor a refusal may cancel
  // the glide; only an accepted touch does.
  outside.began = {400, 1500};
  list->onTouch("down", outside);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_TRUE(f.juggler.containsTweens(list->content));
  allowed = false;
  Readings inside;
  inside.began = {400, 500};
  list->onTouch("down", inside);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_TRUE(f.juggler.containsTweens(list->content));
  allowed = true;
  list->onTouch("down", inside);
  EXPECT_TRUE(list->isScrolling());
  EXPECT_FALSE(f.juggler.containsTweens(list->content)) << "a new drag catches the content";
}

TEST_F(ScrollListTest, TouchZoneIsShiftedFromTheWindow) {
  auto list = makeList(5000, true);
  // The last argument shifts the touch zone down by 1000, to 1100 through 2100, while the window
  // stays at 100. A touch at 500 is inside the window but outside the zone.
  list->init(0, 100, 800, 1000, 0, 1000);
  Readings r;
  r.began = {400, 500};
  list->onTouch("down", r);
  EXPECT_FALSE(list->isScrolling());
  r.began = {400, 1500};
  list->onTouch("down", r);
  EXPECT_TRUE(list->isScrolling());
}

TEST_F(ScrollListTest, FollowsTheMainObjectsReportsOfRealTouches) {
  auto list = makeList(5000, true);
  using engine::TouchPhase;
  f.touch(TouchPhase::Began, 400, 600);
  EXPECT_TRUE(list->isScrolling());
  f.touch(TouchPhase::Moved, 400, 590);  // below the tracker's 30 units: no report yet
  EXPECT_FLOAT_EQ(list->content->y(), 100);
  // Once reported, a move counts from where the finger went down, 600 - 500 = 100, so the units
  // held back before the threshold are not lost.
  f.touch(TouchPhase::Moved, 400, 500);
  EXPECT_FLOAT_EQ(list->content->y(), 0);
  f.touch(TouchPhase::Moved, 400, 350);
  EXPECT_FLOAT_EQ(list->content->y(), -150);
  f.touch(TouchPhase::Ended, 400, 350);
  EXPECT_FALSE(list->isScrolling());
  f.advance(2);
  EXPECT_FLOAT_EQ(list->content->y(), -150) << "no time passed on the clock: no flick";

  list->setVisible(false);
  f.touch(TouchPhase::Began, 400, 600);
  EXPECT_FALSE(list->isScrolling()) << "a hidden list does not drag";
}

TEST_F(ScrollListTest, ABlockingDialogStopsTheDragButAToastDoesNot) {
  auto list = makeList(5000, true);
  using engine::TouchPhase;
  f.m->msg->info("Hello", "", nullptr, true);
  f.touch(TouchPhase::Began, 400, 600);
  EXPECT_FALSE(list->isScrolling()) << "the main object swallows touches under a dialog";
  // The swallowed touch has to end before the next one begins, so that the toast part starts with
  // a fresh touch.
  f.touch(TouchPhase::Ended, 400, 600);
  f.m->msg->hide();
  // The toast uses the same overlay object as the dialog but does not block, so visibility alone
  // must not stop a drag.
  f.m->msg->toast("Hint");
  f.touch(TouchPhase::Began, 400, 600);
  EXPECT_TRUE(list->isScrolling());
  f.touch(TouchPhase::Ended, 400, 600);
}

}  // namespace
}  // namespace pb
