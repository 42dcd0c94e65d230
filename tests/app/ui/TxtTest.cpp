// The text label: typography defaults, the four size modes, spacing factors, and the switch to
// the Arabic font and back.
#include <gtest/gtest.h>

#include "app/EmbeddedAssets.h"
#include "app/ui/Txt.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/FontRegistry.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

using engine::AutoSize;

// The tests build their own labels and share nothing but the fonts, which are registered once
// before the first test runs. Most labels get a null stage, so a check that depends on pixel
// density or on a stage's own registry has to make its own stages.
class TxtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runtime::EventLog log;
    EmbeddedAssets::registerFonts(engine::FontRegistry::shared(), log);
  }
};

// Giving only the text leaves the other arguments at their defaults. The field is the label's
// single child, and it is untouchable so that it does not take touches itself.
TEST_F(TxtTest, DefaultsAreWhitePoppinsAt128FollowingTheText) {
  Txt t(nullptr, "Hello");
  EXPECT_EQ(t.text(), "Hello");
  EXPECT_EQ(t.format().size, 128);
  EXPECT_EQ(t.format().color, 0xFFFFFFu);
  EXPECT_EQ(t.format().font, "PoppinsSB");
  EXPECT_FALSE(t.format().bold);
  EXPECT_EQ(t.format().hAlign, engine::HAlign::Left);
  EXPECT_EQ(t.format().vAlign, engine::VAlign::Top);
  EXPECT_EQ(t.textOptions().autoSize, AutoSize::BothDirections);
  EXPECT_FALSE(t.textOptions().autoScale);
  ASSERT_TRUE(t.field());
  EXPECT_FALSE(t.field()->touchable());
  EXPECT_EQ(t.numChildren(), 1);
}

// A negative side counts as not given and is left to follow the text; with both sides given the
// box is fixed and the text scales to fit. In the box, -1 becomes 640 wide or 320 high, but
// another negative passes through unchanged: 400 x -5 picks the Vertical mode like -1 would, yet
// the box height stays -5.
TEST_F(TxtTest, SizeModesFollowWhichSidesAreGiven) {
  struct Case {
    int width, height;
    AutoSize mode;
    bool autoScale;
    float boxWidth, boxHeight;
  } cases[] = {
      {-1, -1, AutoSize::BothDirections, false, 640, 320}, {800, -1, AutoSize::Vertical, false, 800, 320},
      {-1, 100, AutoSize::Horizontal, false, 640, 100},    {400, 100, AutoSize::None, true, 400, 100},
      {400, -5, AutoSize::Vertical, false, 400, -5},
  };
  for (const auto& c : cases) {
    Txt t(nullptr, "Some words to lay out", 60, -1, c.width, c.height);
    EXPECT_EQ(t.textOptions().autoSize, c.mode) << c.width << "x" << c.height;
    EXPECT_EQ(t.textOptions().autoScale, c.autoScale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(t.field()->boxWidth(), c.boxWidth);
    EXPECT_FLOAT_EQ(t.field()->boxHeight(), c.boxHeight);
  }
}

// Each label fixes different sides. With 300 x 100 the font shrinks below 128; with width 300
// alone the rows wrap and the height must pass 2 x 60 = 120; with height 100 alone the field keeps
// that height.
TEST_F(TxtTest, FixedBoxShrinksATextThatIsTooLong) {
  Txt wide(nullptr, "A rather long sentence that cannot fit", 128, -1, 300, 100);
  EXPECT_LT(wide.field()->effectiveFontSize(), 128);
  Txt wrapped(nullptr, "A rather long sentence that wraps", 60, -1, 300);
  EXPECT_FLOAT_EQ(wrapped.width(), 300);
  EXPECT_GT(wrapped.field()->height(), 60 * 2) << "the height follows the wrapped rows";
  Txt oneLine(nullptr, "Short", 60, -1, -1, 100);
  EXPECT_FLOAT_EQ(oneLine.field()->height(), 100);
}

TEST_F(TxtTest, SpacingFactorsScaleWithTheFontSize) {
  // The factors are multiplied by the font size of 50: letter spacing 0.1 x 50 = 5, leading 0.2 x
  // 50 = 10, padding 0.5 x 50 = 25.
  Txt t(nullptr, "Spaced", 50, -1, -1, -1, "", "center", "bottom", 0.1, 0.2, false, true, false, 0.5);
  EXPECT_FLOAT_EQ(t.format().letterSpacing, 5);
  EXPECT_FLOAT_EQ(t.format().leading, 10);
  EXPECT_FLOAT_EQ(t.textOptions().padding, 25);
  EXPECT_EQ(t.format().hAlign, engine::HAlign::Center);
  EXPECT_EQ(t.format().vAlign, engine::VAlign::Bottom);
  // Alignment changed after construction has to reach the live field, so the field's format is
  // what gets checked.
  t.setAlign("right");
  t.setAlignV("center");
  EXPECT_EQ(t.field()->format().hAlign, engine::HAlign::Right);
  EXPECT_EQ(t.field()->format().vAlign, engine::VAlign::Center);
}

// Two applications in one process on screens of different density: the spacing in pixels
// follows the stage each label is made for, whichever stage was fitted last, and each label
// measures its text with its stage's fonts.
TEST_F(TxtTest, SpacingInPixelsFollowsTheLabelsOwnStage) {
  engine::Stage dense(1920, 1080), plain(1920, 1080);
  // No fonts are registered here; only the registry's identity matters. It is declared before the
  // labels so that it outlives them.
  engine::FontRegistry denseFonts;
  dense.setFontRegistry(&denseFonts);
  plain.setContentScaleFactor(1);
  // The dense stage is scaled last on purpose. If spacing came from a value shared by all stages,
  // the plain label would get 10 and 20 instead of 5 and 10.
  dense.setContentScaleFactor(2);
  Txt onDense(&dense, "Spaced", 50, -1, -1, -1, "", "left", "top", 0.1, 0.2);
  Txt onPlain(&plain, "Spaced", 50, -1, -1, -1, "", "left", "top", 0.1, 0.2);
  // Font size times factor times the stage's scale: 50 x 0.1 x 2 = 10, and 50 x 0.2 x 2 = 20 for
  // the leading.
  EXPECT_FLOAT_EQ(onDense.format().letterSpacing, 10);
  EXPECT_FLOAT_EQ(onDense.format().leading, 20);
  EXPECT_FLOAT_EQ(onPlain.format().letterSpacing, 5);
  EXPECT_FLOAT_EQ(onPlain.format().leading, 10);
  EXPECT_EQ(&onDense.field()->fontRegistry(), &denseFonts);
  // A stage that was given no registry falls back to the shared one.
  EXPECT_EQ(&onPlain.field()->fontRegistry(), &engine::FontRegistry::shared());
}

TEST_F(TxtTest, ArabicSwitchesToBoldArialTwentyLargerAndBack) {
  // The requested font and size must be remembered while Arabic is shown: 60 becomes 80 in Arial,
  // and the Latin text below needs Gluten at 60 again.
  Txt t(nullptr, "النهاية", 60, -1, -1, -1, "Gluten");
  EXPECT_EQ(t.format().font, "Arial");
  EXPECT_TRUE(t.format().bold);
  EXPECT_EQ(t.format().size, 80);

  t.setText("THE END");
  EXPECT_EQ(t.field()->format().font, "Gluten");
  EXPECT_FALSE(t.field()->format().bold);
  EXPECT_EQ(t.field()->format().size, 60);
  EXPECT_EQ(t.field()->text(), "THE END");

  t.setText("إلغاء");
  EXPECT_EQ(t.field()->format().font, "Arial");
  EXPECT_EQ(t.field()->format().size, 80);
  EXPECT_FALSE(t.field()->format().bold) << "only the constructor turns bold on";
}

// The size increment applies to a later switch too, 56 + 20 = 76, but the weight stays as the
// Latin constructor call left it.
TEST_F(TxtTest, LatinLabelGivenArabicLaterIsNotBold) {
  Txt t(nullptr, "Cancel", 56);
  t.setText("إلغاء");
  EXPECT_EQ(t.field()->format().font, "Arial");
  EXPECT_EQ(t.field()->format().size, 76);
  EXPECT_FALSE(t.field()->format().bold);
}

TEST_F(TxtTest, FontSizeAddsTheArabicIncrementAndKeepsSpacing) {
  Txt t(nullptr, "النهاية", 100, -1, -1, -1, "", "left", "top", 0.1);
  const float spacing = t.format().letterSpacing;
  EXPECT_FLOAT_EQ(spacing, 12);  // 0.1 x (100 + 20)
  // The new size is a base size, so Arabic is drawn at 40 + 20 = 60 while baseSize() reports 40.
  // Letter spacing stays at the 12 worked out in the constructor; recomputing it would give 0.1 x
  // 60 = 6.
  t.setFontSize(40);
  EXPECT_EQ(t.field()->format().size, 60);
  EXPECT_EQ(t.baseSize(), 40);
  EXPECT_FLOAT_EQ(t.field()->format().letterSpacing, spacing);
  t.setText("Latin");
  EXPECT_EQ(t.field()->format().size, 40);
}

// Fifteen is a special value, not the near-black 0x00000F. Zero must not be mistaken for "no
// colour given".
TEST_F(TxtTest, ColourFifteenIsWhiteAndZeroBlack) {
  EXPECT_EQ(Txt(nullptr, "a", -1, 15).format().color, 0xFFFFFFu);
  EXPECT_EQ(Txt(nullptr, "a", -1, 0).format().color, 0x000000u);
  EXPECT_EQ(Txt(nullptr, "a", -1, 0x123456).format().color, 0x123456u);
}

TEST_F(TxtTest, WidthChangesTheBoxNotTheScale) {
  Txt t(nullptr, "Some words", 60, -1, 500);
  t.setWidth(700);
  EXPECT_FLOAT_EQ(t.field()->boxWidth(), 700);
  EXPECT_FLOAT_EQ(t.scaleX(), 1);
}

TEST_F(TxtTest, DestroyReleasesOnlyTheField) {
  engine::DisplayObjectContainer parent;
  auto t = std::make_shared<Txt>(nullptr, "Bye");
  parent.addChild(t);
  // Taken before destroy(), because the label's own field is empty afterwards and the disposed
  // state could not be read through it.
  auto field = t->field();
  t->destroy();
  // The label stays in its parent after destroy(); removing it is left to the caller.
  EXPECT_EQ(t->parent(), &parent);
  EXPECT_FALSE(t->field());
  EXPECT_TRUE(field->isDisposed());
  EXPECT_EQ(t->numChildren(), 0);
  t->setText("later");  // nothing to update, and no crash
  t->destroy();
}

}  // namespace
}  // namespace pb
