// The text field display object: box sizes through the display list, redraw tracking, and
// rasterising at the stage's content scale only when something changed.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "TextTestSupport.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

namespace pb::engine {
namespace {

// Size 40 and otherwise default format and options. The tests below rely on that 40.
std::shared_ptr<TextField> field(float w, float h, std::string text, AutoSize mode) {
  TextFormat f;
  f.size = 40;
  TextOptions o;
  o.autoSize = mode;
  auto t = std::make_shared<TextField>(w, h, std::move(text), f, o);
  t->setFontRegistry(&testing::testFonts());
  return t;
}

TEST(TextFieldTest, BoundsFollowTheAutoSizeModeAndTransform) {
  auto both = field(640, 320, "Little fox", AutoSize::BothDirections);
  Rect box = both->box();
  EXPECT_LT(box.width, 640);
  // Guards against a box that collapsed instead of following the text.
  EXPECT_GT(box.width, 100);
  EXPECT_NEAR(box.height, both->textBounds().height, 0.5);

  auto fixed = field(640, 320, "Little fox", AutoSize::None);
  EXPECT_FLOAT_EQ(fixed->box().width, 640);
  EXPECT_FLOAT_EQ(fixed->box().height, 320);
  fixed->setPosition(10, 20);
  fixed->setScale(0.5f);
  // The width is 640 * 0.5 = 320, and x is the position, 10.
  Rect b = fixed->getBounds(nullptr);
  EXPECT_FLOAT_EQ(b.x, 10);
  EXPECT_FLOAT_EQ(b.width, 320);
  EXPECT_FLOAT_EQ(fixed->width(), 320);
  // The point is in the field's own unscaled units: 600 lies inside the 640 box although the
  // scaled field is only 320 wide, and 650 lies outside.
  EXPECT_TRUE(fixed->containsPoint({600, 300}));
  EXPECT_FALSE(fixed->containsPoint({650, 10}));

  // Changing the box width re-wraps a field whose height follows.
  auto vertical = field(2000, 100, "one two three four", AutoSize::Vertical);
  float oneRow = vertical->box().height;
  vertical->setBoxWidth(150);
  EXPECT_FLOAT_EQ(vertical->box().width, 150);
  // More than double the height of one row means at least three rows.
  EXPECT_GT(vertical->box().height, oneRow * 2);
}

TEST(TextFieldTest, AutoScaleShrinksTheEffectiveSize) {
  auto t = field(300, 60, "A subtitle far too long for its box", AutoSize::None);
  // Without wrapping, a long line can fit the width only by shrinking.
  t->setWordWrap(false);
  EXPECT_FLOAT_EQ(t->effectiveFontSize(), 40);
  t->setAutoScale(true);
  EXPECT_LT(t->effectiveFontSize(), 40);
  EXPECT_LE(t->textBounds().width, 300.5);
}

TEST(TextFieldTest, SettersMarkRedrawOnlyOnChange) {
  Stage stage(200, 100);
  auto t = field(100, 50, "abc", AutoSize::None);
  stage.addChild(t);
  // Drops any change recorded while the scene was built, which would hide what the setters do.
  stage.clearChanged();
  // This and the next two calls repeat values the field already has.
  t->setText("abc");
  t->setFontSize(40);
  t->setHAlign(HAlign::Left);
  EXPECT_FALSE(stage.isChanged());
  t->setColor(0xFF0000);
  EXPECT_TRUE(stage.isChanged());
  stage.clearChanged();
  t->setText("abcd");
  EXPECT_TRUE(stage.isChanged());
}

TEST(TextFieldTest, RasterisesOnceAtTheStageResolution) {
  auto r = testing::makeRenderer(200, 100);
  ASSERT_TRUE(r);
  Stage stage(100, 50);  // drawn at two pixels per unit
  auto t = field(0, 0, "Fox", AutoSize::BothDirections);
  stage.addChild(t);
  ASSERT_TRUE(r->drawStage(stage));
  // Nothing here sets the factor: drawStage derives it from 200 pixels over 100 units.
  EXPECT_FLOAT_EQ(stage.contentScaleFactor(), 2);
  EXPECT_EQ(t->rasterCount(), 1);
  EXPECT_FLOAT_EQ(t->layout().scale, 2);
  // The 0.01 keeps rounding noise from adding a pixel: a width of 60.004 gives 120.008, less 0.01
  // is 119.998, and rounds up to 120, not 121.
  EXPECT_EQ(t->layout().pixelWidth(), static_cast<int>(std::ceil(t->box().width * 2 - 0.01f)));
  r->drawStage(stage, true);
  r->drawStage(stage, true);
  // Two more draws of an unchanged field reuse the first raster.
  EXPECT_EQ(t->rasterCount(), 1);
  t->setBold(true);
  r->drawStage(stage);
  EXPECT_EQ(t->rasterCount(), 2);
  auto frame = r->captureFrame();
  ASSERT_TRUE(frame);
  int ink = 0;
  // Steps through the red channel only, which is enough to tell white from black.
  for (std::size_t i = 0; i < frame->rgba.size(); i += 4) ink += frame->rgba[i] > 200;
  EXPECT_GT(ink, 300);  // white glyphs on the black stage
}

// Two stages in one process, each with the fonts its host registered: a field given no fonts of
// its own is laid out with its stage's, and again with the other's once moved there, measured
// before as after.
TEST(TextFieldTest, AFieldWithoutFontsOfItsOwnTakesItsStagesFonts) {
  FontRegistry wide, none;
  wide.registerFamily("PoppinsSB", {testing::fontFile("poppins-latin-600-normal.woff")});
  Stage withFonts(200, 100), withoutFonts(200, 100);
  withFonts.setFontRegistry(&wide);
  withoutFonts.setFontRegistry(&none);
  TextFormat f;
  f.size = 40;
  f.font = "PoppinsSB";
  TextOptions o;
  o.autoSize = AutoSize::BothDirections;
  auto t = std::make_shared<TextField>(640, 320, "Little fox", f, o);
  withoutFonts.addChild(t);
  EXPECT_EQ(&t->fontRegistry(), &none);
  EXPECT_EQ(t->textBounds().width, 0);  // nothing to set the letters in
  withFonts.addChild(t);
  EXPECT_EQ(&t->fontRegistry(), &wide);
  EXPECT_GT(t->textBounds().width, 100);
}

}  // namespace
}  // namespace pb::engine
