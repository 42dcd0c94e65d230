// The pause overlay on its own: the key table, and the buttons and focus frame on a bare
// container over the widget fixture's main object; no story.
#include <gtest/gtest.h>

#include "app/SO.h"
#include "app/books/PauseOverlay.h"
#include "app/ui/Txt.h"
#include "app/ui/support/UiFixture.h"
#include "engine/text/TextFormat.h"

namespace pb {
namespace {

using Key = PauseOverlay::KeyAction;

// keyAction is called without an overlay object, so the result rests on the three arguments alone.
// Focus 0 is no button, 1 is Home and 2 is Resume.
TEST(PauseOverlayKeys, EachKeyByFocusAndOverlay) {
  constexpr int kEnter = 13, kBack = -1, kLeft = 37, kRight = 39, kUp = 38;
  struct Case {
    int code, focus;
    bool shown;
    Key action;
  };
  // Back resumes whatever the focus, while enter acts on the focused button and does nothing at
  // focus 0. With the overlay hidden the arrows do nothing.
  const Case cases[] = {
      {kEnter, 0, false, Key::PauseOnResume},  // enter pauses with Resume ready
      {kBack, 0, false, Key::PauseOnHome},     // back pauses with Home ready
      {kBack, 0, true, Key::Resume},
      {kBack, 2, true, Key::Resume},
      {kEnter, 1, true, Key::Leave},
      {kEnter, 2, true, Key::Resume},
      {kLeft, 2, true, Key::FocusHome},
      {kRight, 1, true, Key::FocusResume},
      {kRight, 0, true, Key::FocusResume},
      {kEnter, 0, true, Key::None},  // paused, nothing focused
      {kLeft, 0, false, Key::None},
      {kRight, 0, false, Key::None},
      {kUp, 1, true, Key::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PauseOverlay::keyAction(c.code, c.focus, c.shown), c.action)
        << "key " << c.code << " focus " << c.focus << (c.shown ? " shown" : " hidden");
  }
}

class PauseOverlayOnAView : public ::testing::Test {
 protected:
  void SetUp() override {
    // The view has to hang on the stage for the taps sent through the fixture to reach its
    // buttons.
    f.stage->addChild(view);
    // The focus frame's picture, smaller than the boxes it is stretched over.
    f.addTexture("squareOver", 120, 90);
    overlay.make([this](const BtnEvent& e) { homeEvents.push_back(e.type); },
                 [this](const BtnEvent& e) { resumeEvents.push_back(e.type); });
  }
  // Measures the touch area, not the label, in the view's coordinates, the same space show() takes
  // its positions in.
  engine::Rect box(const std::shared_ptr<Btn>& b) const { return b->touchArea()->getBounds(view.get()); }
  // Home is held by its left edge and Resume by its right, both centred on the same height. The
  // numbers repeat the arguments of show(300, 1600, 540), so change them together.
  void expectPlaced() {
    engine::Rect home = box(overlay.btnHome), resume = box(overlay.btnResume);
    EXPECT_FLOAT_EQ(home.left(), 300);
    EXPECT_FLOAT_EQ(home.y + home.height / 2, 540);
    EXPECT_FLOAT_EQ(resume.right(), 1600);
    EXPECT_FLOAT_EQ(resume.y + resume.height / 2, 540);
  }

  test::UiFixture f;
  std::shared_ptr<engine::DisplayObjectContainer> view = std::make_shared<engine::DisplayObjectContainer>();
  // Built from references to the fixture's main object and the view, so it must stay declared
  // after both.
  PauseOverlay overlay{*f.m, *view};
  std::vector<std::string> homeEvents, resumeEvents;
};

TEST_F(PauseOverlayOnAView, ButtonsStandWithTheirBoxesWherePlacedWhateverTheirLabels) {
  EXPECT_FALSE(overlay.isShown());
  overlay.show(300, 1600, 540);
  ASSERT_TRUE(overlay.isShown());
  expectPlaced();
  // Polish labels Home on two rows, with tighter leading; Resume keeps its own.
  f.m->so->write("appLng", 1);
  // Relabelling happens while the buttons stand, so the second placement check shows that a label
  // with another row count leaves the boxes where they were.
  overlay.setPauseTexts();
  EXPECT_EQ(overlay.btnHome->text(), "Ekran\ngłówny");
  EXPECT_LT(overlay.btnHome->label()->format().leading, 0);
  EXPECT_EQ(overlay.btnResume->label()->format().leading, 0);
  expectPlaced();

  // Each tap lands 100 units inside a box's outer edge: 300 + 100 for Home, 1600 - 100 for Resume.
  // Separate lists would show an event that reached the wrong button.
  f.tap(400, 540);
  f.tap(1500, 540);
  EXPECT_EQ(homeEvents, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(resumeEvents, (std::vector<std::string>{"down", "up"}));

  overlay.hide();
  EXPECT_FALSE(overlay.isShown());
  EXPECT_EQ(overlay.btnResume->parent(), nullptr);
}

TEST_F(PauseOverlayOnAView, FrameCoversTheFocusedButtonsBox) {
  overlay.show(300, 1600, 540);
  ASSERT_NE(overlay.iBtnOver, nullptr);
  // The frame goes from Home straight to Resume without being cleared, so the second pass also
  // proves it is fitted afresh.
  for (int focus : {1, 2}) {
    overlay.setOverBtn(focus, true);
    EXPECT_EQ(overlay.overBtnNr(), focus);
    ASSERT_EQ(overlay.iBtnOver->parent(), view.get());
    engine::Rect frame = overlay.iBtnOver->getBounds(view.get());
    engine::Rect target = box(focus == 1 ? overlay.btnHome : overlay.btnResume);
    EXPECT_NEAR(frame.x, target.x, 0.01) << focus;
    EXPECT_NEAR(frame.y, target.y, 0.01) << focus;
    EXPECT_NEAR(frame.width, target.width, 0.01) << focus;
    EXPECT_NEAR(frame.height, target.height, 0.01) << focus;
  }
  overlay.setOverBtn(0, true);
  EXPECT_EQ(overlay.iBtnOver->parent(), nullptr);

  // A turned canvas keeps the focus without drawing it.
  overlay.setOverBtn(1, false);
  EXPECT_EQ(overlay.overBtnNr(), 1);
  EXPECT_EQ(overlay.iBtnOver->parent(), nullptr);

  // The frame is put back first; otherwise it would already be detached and the check after hide()
  // would prove nothing.
  overlay.setOverBtn(2, true);
  overlay.hide();
  EXPECT_EQ(overlay.overBtnNr(), 0);
  EXPECT_EQ(overlay.iBtnOver->parent(), nullptr);
}

}  // namespace
}  // namespace pb
