// Touch dispatch: the target fixed at began, later phases to it even outside, bubbling, released
// and disposed targets, touchability, hover and listener removal during delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/touch/TouchEvent.h"

namespace pb::engine {
namespace {

// Drives a small display tree with made-up touches and checks who hears of each one. The fixture
// hangs a button in a panel on a stage, and a recording listener on each of the three appends an
// entry per delivery to one shared list. The tests feed phases, points and times to the stage,
// some changing the tree between or during phases, then read that list or results kept by their
// own listeners. Stored target pointers are only compared, since the object may be gone by then.
struct Seen {
  std::string who;
  TouchPhase phase;
  DisplayObject* target;
  Point local;
};

class TouchDispatchTest : public ::testing::Test {
 protected:
  // The button covers 100 to 150 on both stage axes, so the usual touch at (110, 120) hits it at
  // its local (10, 20), while one at (10, 10) misses it.
  void SetUp() override {
    button->setPosition(100, 100);
    panel->addChild(button);
    stage->addChild(panel);
    listen(stage, "stage");
    listen(panel, "panel");
    listen(button, "button");
  }
  void listen(const std::shared_ptr<DisplayObject>& o, std::string who) {
    // A raw pointer, because a listener holding a shared_ptr to its own object would keep that
    // object alive, and some tests need the button really gone.
    DisplayObject* raw = o.get();
    o->addTouchListener(
        [this, raw, who](TouchEvent& e) {
          seen.push_back({who, e.phase(), e.touch().target(), e.getLocation(raw)});
        },
        this);
  }
  std::vector<std::string> whoSaw(TouchPhase phase) const {
    std::vector<std::string> out;
    for (const auto& s : seen) {
      if (s.phase == phase) out.push_back(s.who);
    }
    return out;
  }
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
  std::shared_ptr<DisplayObjectContainer> panel = std::make_shared<DisplayObjectContainer>();
  std::shared_ptr<Quad> button = std::make_shared<Quad>(50, 50);
  std::vector<Seen> seen;
};

TEST_F(TouchDispatchTest, TouchBeganOnButtonAndEndedOutsideStillReachesTheButton) {
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  stage->handleTouch(TouchPhase::Moved, 400, 400, 0.1);
  stage->handleTouch(TouchPhase::Ended, 500, 450, 0.2);
  const std::vector<std::string> chain = {"button", "panel", "stage"};
  for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
    EXPECT_EQ(whoSaw(phase), chain);
  }
  // Three phases times three listeners. Entry 6 is the button's Ended, where (500, 450) less the
  // button's position (100, 100) gives (400, 350).
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen.back().target, button.get());
  // Locations are given in the listener's own coordinates.
  EXPECT_FLOAT_EQ(seen[6].local.x, 400);
  EXPECT_FLOAT_EQ(seen[6].local.y, 350);
}

TEST_F(TouchDispatchTest, LaterPhasesIgnoreWhatLiesUnderTheFingerNow) {
  auto cover = std::make_shared<Quad>(800, 600);
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  stage->addChild(cover);  // now on top of everything
  listen(cover, "cover");
  stage->handleTouch(TouchPhase::Moved, 120, 120, 0.1);
  stage->handleTouch(TouchPhase::Ended, 120, 120, 0.2);
  EXPECT_EQ(whoSaw(TouchPhase::Ended), (std::vector<std::string>{"button", "panel", "stage"}));
}

TEST_F(TouchDispatchTest, ReleasedTargetIsSkippedAndItsAncestorsGetTheEnd) {
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  button->removeFromParent();
  // Leaving the panel drops one reference and this drops the fixture's, so the button dies between
  // the phases and its nearest living ancestor must become the target.
  button.reset();
  stage->handleTouch(TouchPhase::Ended, 110, 120, 0.1);
  EXPECT_EQ(whoSaw(TouchPhase::Ended), (std::vector<std::string>{"panel", "stage"}));
  EXPECT_EQ(seen.back().target, panel.get());
}

TEST_F(TouchDispatchTest, DisposedTargetGetsNothingMore) {
  auto keep = button;  // still referenced, but disposed
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  // The button is still referenced and still in the panel, so disposal alone has to cut it out of
  // the chain.
  button->dispose();
  stage->handleTouch(TouchPhase::Moved, 111, 120, 0.1);
  stage->handleTouch(TouchPhase::Ended, 112, 120, 0.2);
  EXPECT_EQ(whoSaw(TouchPhase::Ended), (std::vector<std::string>{"panel", "stage"}));
  EXPECT_EQ(seen.back().target, panel.get());
}

TEST_F(TouchDispatchTest, ListenerMayReleaseTheTargetDuringDelivery) {
  // Runs after the recorder, which was added first, so the button's Began is already logged. It
  // must run only once: button is null afterwards and a second call would dereference it.
  button->addTouchListener([this](TouchEvent&) {
    button->removeFromParent();
    button.reset();
  });
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  stage->handleTouch(TouchPhase::Ended, 110, 120, 0.1);
  EXPECT_EQ(whoSaw(TouchPhase::Began), (std::vector<std::string>{"button", "panel", "stage"}));
  EXPECT_EQ(whoSaw(TouchPhase::Ended), (std::vector<std::string>{"panel", "stage"}));
}

TEST_F(TouchDispatchTest, TransparentTakesTouchesInvisibleAndUntouchableDoNot) {
  struct Case {
    const char* name;
    std::function<void(DisplayObject&)> setup;
    const char* target;
  };
  const std::vector<Case> cases = {
      {"alpha 0", [](DisplayObject& o) { o.setAlpha(0); }, "button"},
      {"invisible", [](DisplayObject& o) { o.setVisible(false); }, "stage"},
      {"untouchable", [](DisplayObject& o) { o.setTouchable(false); }, "stage"},
      {"scaled to nothing", [](DisplayObject& o) { o.setScale(0); }, "stage"},
  };
  for (const auto& c : cases) {
    for (bool onParent : {false, true}) {
      if (onParent && std::string(c.name) == "alpha 0") continue;
      // One fixture serves all seven runs, so each starts from restored settings. The panel's
      // alpha needs no reset because the alpha case skips the parent.
      button->setAlpha(1), button->setVisible(true), button->setTouchable(true), button->setScale(1);
      panel->setVisible(true), panel->setTouchable(true), panel->setScale(1);
      c.setup(onParent ? static_cast<DisplayObject&>(*panel) : *button);
      seen.clear();
      stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
      stage->handleTouch(TouchPhase::Ended, 110, 120, 0.0);
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.front().who, c.target) << c.name << (onParent ? " on the parent" : "");
    }
  }
}

TEST_F(TouchDispatchTest, StopPropagationKeepsAncestorsOut) {
  button->addTouchListener([](TouchEvent& e) { e.stopPropagation(); });
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  EXPECT_EQ(whoSaw(TouchPhase::Began), std::vector<std::string>{"button"});
}

TEST_F(TouchDispatchTest, HoverGoesToWhatIsUnderThePointer) {
  stage->handleTouch(TouchPhase::Hover, 10, 10, 0.0);
  stage->handleTouch(TouchPhase::Hover, 110, 110, 0.1);
  // The first point hits the bare stage and logs one entry; the second lies on the button and
  // bubbles through three.
  EXPECT_EQ(whoSaw(TouchPhase::Hover), (std::vector<std::string>{"stage", "button", "panel", "stage"}));
}

TEST_F(TouchDispatchTest, ListenersRemovedByOwnerDuringDelivery) {
  int extra = 0;
  int owner = 0;
  // Runs first and takes off the listener registered under the address of owner before its turn
  // comes, so extra stays 0 from the first delivery on.
  button->addTouchListener([&](TouchEvent&) { button->removeEventListeners(&owner); });
  button->addTouchListener([&](TouchEvent&) { ++extra; }, &owner);
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  stage->handleTouch(TouchPhase::Ended, 110, 120, 0.0);
  EXPECT_EQ(extra, 0);
}

TEST_F(TouchDispatchTest, GetTouchFiltersByObjectAndPhase) {
  const Touch* onButton = nullptr;
  const Touch* endedOnStage = nullptr;
  stage->addTouchListener([&](TouchEvent& e) {
    if (e.getTouch(button.get(), TouchPhase::Began)) onButton = e.getTouch(button.get());
    if (e.getTouch(stage.get(), TouchPhase::Ended)) endedOnStage = e.getTouch(stage.get());
  });
  stage->handleTouch(TouchPhase::Began, 10, 10, 0.0);  // on the stage only
  EXPECT_EQ(onButton, nullptr);
  stage->handleTouch(TouchPhase::Ended, 10, 10, 0.0);
  EXPECT_NE(endedOnStage, nullptr);
}

TEST_F(TouchDispatchTest, QuickSecondTapCountsAsDoubleTap) {
  int lastTapCount = 0;
  button->addTouchListener([&](TouchEvent& e) { lastTapCount = e.touch().tapCount(); });
  for (double t : {0.0, 0.1}) {
    stage->handleTouch(TouchPhase::Began, 110, 120, t);
    stage->handleTouch(TouchPhase::Ended, 110, 120, t + 0.05);
  }
  // Taps begun at 0.0 and 0.1 count as two; the one at 5.0 comes too late and starts again at 1.
  EXPECT_EQ(lastTapCount, 2);
  stage->handleTouch(TouchPhase::Began, 110, 120, 5.0);
  EXPECT_EQ(lastTapCount, 1);
}

TEST_F(TouchDispatchTest, TargetTakenOffTheListStillConcernsItsFormerAncestors) {
  const Touch* endedForPanel = nullptr;
  panel->addTouchListener([&](TouchEvent& e) {
    if (e.phase() == TouchPhase::Ended) endedForPanel = e.getTouch(panel.get());
  });
  stage->handleTouch(TouchPhase::Began, 110, 120, 0.0);
  button->removeFromParent();  // kept alive by the fixture
  stage->handleTouch(TouchPhase::Ended, 110, 120, 0.1);
  EXPECT_EQ(whoSaw(TouchPhase::Ended), (std::vector<std::string>{"button", "panel", "stage"}));
  // getTouch still matches the panel although the button is no longer its child, so the chain
  // fixed at Began decides, not the present parent links.
  EXPECT_NE(endedForPanel, nullptr);
}

}  // namespace
}  // namespace pb::engine
