// The mouse pointer over the home view of the whole application: the button under it takes
// its hover look (its pixels change) and the pointer is the hand, which the dump reports; off
// the buttons, and for fingers, which never hover, nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/Main.h"
#include "app/support/AppRun.h"
#include "app/ui/Btn.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "engine/display/Stage.h"
#include "runtime/desktop/SdlPlatform.h"

namespace pb {
namespace {

using engine::TouchPhase;
using runtime::PointerCursor;

bool underAButton(engine::DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (dynamic_cast<Btn*>(o)) return true;
  }
  return false;
}

class PointerHover : public test::AppRun {
 protected:
  void SetUp() override {
    options.os = "wia";
    start();
    until(12);  // home is up and the first-start intro has run
    home = dynamic_cast<ViewHome*>(app->main()->content->view("home"));
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->btnSettings, nullptr);
    engine::Rect b = home->btnSettings->getBounds(nullptr);
    onButton = {b.x + b.width / 2, b.y + b.height / 2};
    ASSERT_EQ(host->stage().hitTest(onButton) != nullptr, true);
    ASSERT_TRUE(underAButton(host->stage().hitTest(onButton)));
    // Somewhere with nothing to press: the shelf's background.
    bool found = false;
    for (float y = 40; y < host->stage().stageHeight() && !found; y += 40) {
      for (float x = 40; x < host->stage().stageWidth() && !found; x += 40) {
        engine::DisplayObject* hit = host->stage().hitTest({x, y});
        if (hit && !underAButton(hit)) {
          offButtons = {x, y};
          found = true;
        }
      }
    }
    ASSERT_TRUE(found);
  }
  void send(TouchPhase phase, engine::Point p) {
    host->stage().handleTouch(phase, p.x, p.y, host->clock().now());
    host->step(*app);
  }
  PointerCursor cursor() { return host->platform().pointerCursor(); }
  // Pixels that differ between two frames within the settings button's bounds.
  int changedUnderTheButton(const engine::Bitmap& a, const engine::Bitmap& b) {
    engine::Rect r = home->btnSettings->getBounds(nullptr);
    const float sx = static_cast<float>(a.width) / host->stage().stageWidth();
    const float sy = static_cast<float>(a.height) / host->stage().stageHeight();
    int changed = 0;
    for (int y = std::max(0, static_cast<int>(r.y * sy));
         y < std::min(a.height, static_cast<int>(r.bottom() * sy)); ++y) {
      for (int x = std::max(0, static_cast<int>(r.x * sx));
           x < std::min(a.width, static_cast<int>(r.right() * sx)); ++x) {
        if (std::memcmp(a.pixel(x, y), b.pixel(x, y), 4) != 0) ++changed;
      }
    }
    return changed;
  }

  ViewHome* home = nullptr;
  engine::Point onButton, offButtons;
};

TEST_F(PointerHover, AButtonUnderTheMouseShowsItAndThePointerIsTheHand) {
  struct Step {
    TouchPhase phase;
    bool onTheButton;
    bool hover;
    PointerCursor cursor;
  };
  const Step steps[] = {
      {TouchPhase::Hover, false, false, PointerCursor::Arrow},
      {TouchPhase::Hover, true, true, PointerCursor::Hand},
      {TouchPhase::Hover, true, true, PointerCursor::Hand},
      {TouchPhase::Hover, false, false, PointerCursor::Arrow},
      {TouchPhase::Hover, true, true, PointerCursor::Hand},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    send(s.phase, s.onTheButton ? onButton : offButtons);
    EXPECT_EQ(home->btnSettings->isHover(), s.hover);
    EXPECT_EQ(app->main()->hoveredButton() == home->btnSettings.get(), s.hover);
    EXPECT_EQ(cursor(), s.cursor);
  }
}

TEST_F(PointerHover, TheHoverLookChangesTheButtonsPixels) {
  // No step between the frames: the home view's sparkles stand still, only the hover changes.
  send(TouchPhase::Hover, offButtons);
  auto before = host->captureFrame();
  host->stage().handleTouch(TouchPhase::Hover, onButton.x, onButton.y, host->clock().now());
  auto hovered = host->captureFrame();
  host->stage().handleTouch(TouchPhase::Hover, offButtons.x, offButtons.y, host->clock().now());
  auto away = host->captureFrame();
  ASSERT_TRUE(before && hovered && away);
  EXPECT_GT(changedUnderTheButton(*before, *hovered), 20);
  EXPECT_EQ(changedUnderTheButton(*before, *away), 0);
}

TEST_F(PointerHover, AFingerNeverHovers) {
  // A tap on the button and a drag off it: the pressed look comes and goes, no hover stays.
  send(TouchPhase::Began, onButton);
  send(TouchPhase::Moved, offButtons);
  send(TouchPhase::Ended, offButtons);
  EXPECT_FALSE(home->btnSettings->isHover());
  EXPECT_EQ(app->main()->hoveredButton(), nullptr);
  EXPECT_EQ(cursor(), PointerCursor::Arrow);
}

TEST_F(PointerHover, APressDropsTheLookOfWhatItPressed) {
  send(TouchPhase::Hover, offButtons);
  send(TouchPhase::Hover, onButton);
  ASSERT_TRUE(home->btnSettings->isHover());
  send(TouchPhase::Began, onButton);
  send(TouchPhase::Ended, onButton);
  EXPECT_FALSE(home->btnSettings->isHover());
  EXPECT_EQ(app->main()->hoveredButton(), nullptr);
}

}  // namespace
}  // namespace pb
