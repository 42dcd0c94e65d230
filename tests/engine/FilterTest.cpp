// Box blur and the glow and drop-shadow filters on pictures and containers.
#include <gtest/gtest.h>

#include <numeric>

#include "RenderTestSupport.h"
#include "TextTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/BoxBlur.h"
#include "engine/filters/Dilation.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/GlowFilter.h"
#include "engine/render/AlphaPlane.h"
#include "engine/text/TextField.h"

namespace pb::engine {
namespace {

using testing::drawSettled;
using testing::expectRgb;

TEST(FilterTest, BoxBlurSpreadsSymmetricallyAndKeepsTheTotal) {
  const int w = 21, h = 21;
  std::vector<std::uint8_t> v(w * h, 0);
  for (int y = 8; y <= 12; ++y)
    for (int x = 8; x <= 12; ++x) v[y * w + x] = 255;
  auto before = std::accumulate(v.begin(), v.end(), 0);
  auto copy = v;
  BoxBlur::blur(copy, w, h, 0);
  EXPECT_EQ(copy, v);
  BoxBlur::blur(v, w, h, 2);
  auto after = std::accumulate(v.begin(), v.end(), 0);
  EXPECT_NEAR(after, before, before * 0.03);
  EXPECT_LT(v[10 * w + 10], 255);
  EXPECT_GT(v[10 * w + 10], v[10 * w + 5]);
  EXPECT_GT(v[10 * w + 4], 0);  // reaches 3 x radius out
  EXPECT_EQ(v[10 * w + 0], 0);
  EXPECT_EQ(v[10 * w + 6], v[10 * w + 14]);
  EXPECT_NEAR(v[6 * w + 10], v[10 * w + 6], 1);  // rows and columns round separately
  // Content at the edge fades out instead of wrapping round.
  std::vector<std::uint8_t> edge(w * h, 0);
  for (int y = 0; y < h; ++y) edge[y * w] = 255;
  BoxBlur::blur(edge, w, h, 2);
  EXPECT_EQ(edge[10 * w + w - 1], 0);
}

TEST(FilterTest, DilationGrowsInkRoundWithASoftEdge) {
  const int w = 31, h = 31;
  std::vector<std::uint8_t> v(w * h, 0);
  v[15 * w + 15] = 255;  // one pixel of ink
  v[2 * w + 2] = 100;    // a faint trace, below half: not grown
  auto copy = v;
  Dilation::grow(copy, w, h, 0);
  EXPECT_EQ(copy, v);
  Dilation::grow(v, w, h, 6);
  EXPECT_EQ(v[15 * w + 21], 255);  // 6 across
  EXPECT_EQ(v[21 * w + 15], 255);  // 6 down
  EXPECT_EQ(v[19 * w + 19], 255);  // diagonal, 5.7 away
  EXPECT_EQ(v[20 * w + 20], 0);    // diagonal, 7.1 away: round, not square
  EXPECT_EQ(v[15 * w + 22], 0);
  EXPECT_GT(v[18 * w + 21], 0);  // 6.7 away: the half-pixel edge
  EXPECT_LT(v[18 * w + 21], 255);
  EXPECT_EQ(v[2 * w + 2], 100);
  EXPECT_EQ(v[2 * w + 3], 0);
}

struct FilterScene {
  std::unique_ptr<SdlRenderer> r = testing::makeRenderer(100, 100);
  Stage stage{100, 100, 0x808080};
};

TEST(FilterTest, DropShadowFallsAlongItsAngle) {
  FilterScene s;
  ASSERT_TRUE(s.r);
  auto q = std::make_shared<Quad>(20, 20, 0xFFFFFF);
  q->setPosition(40, 40);
  q->setFilter(std::make_shared<DropShadowFilter>(10, 0.0f, 0x000000, 1.0f, 0.0f, 1.0f));
  s.stage.addChild(q);
  ASSERT_TRUE(drawSettled(*s.r, s.stage));
  auto f = s.r->captureFrame();
  ASSERT_TRUE(f);
  expectRgb(*f, 50, 50, 255, 255, 255);  // the quad on top of its shadow
  expectRgb(*f, 65, 50, 0, 0, 0);        // shadow to the right
  expectRgb(*f, 35, 50, 128, 128, 128);  // nothing to the left
  expectRgb(*f, 50, 65, 128, 128, 128);
}

TEST(FilterTest, GlowSurroundsAContainerAndFadesWithIt) {
  FilterScene s;
  ASSERT_TRUE(s.r);
  auto group = std::make_shared<DisplayObjectContainer>();
  auto a = std::make_shared<Quad>(10, 10, 0xFFFFFF);
  auto b = std::make_shared<Quad>(10, 10, 0xFFFFFF);
  b->setPosition(20, 0);
  group->addChild(a);
  group->addChild(b);
  group->setPosition(35, 45);
  auto glow = std::make_shared<GlowFilter>(0xFF0000, 2, 2, 1);
  group->setFilter(glow);
  s.stage.addChild(group);
  ASSERT_TRUE(drawSettled(*s.r, s.stage));
  auto f = s.r->captureFrame();
  const std::uint8_t* between = f->pixel(50, 50);  // gap between the quads: both glows
  EXPECT_GT(between[0], 150);
  EXPECT_LT(between[1], 100);
  const std::uint8_t* side = f->pixel(32, 50);  // just left of the first quad
  EXPECT_GT(side[0], 150);
  EXPECT_LT(side[1], 110);
  expectRgb(*f, 5, 5, 128, 128, 128);  // far away
  expectRgb(*f, 40, 50, 255, 255, 255);

  group->setAlpha(0);
  ASSERT_TRUE(drawSettled(*s.r, s.stage));
  f = s.r->captureFrame();
  expectRgb(*f, 50, 50, 128, 128, 128);
  EXPECT_EQ(glow->computeCount(), 1);
  a->setColor(0x00FF00);  // content changed inside the container
  group->setAlpha(1);
  ASSERT_TRUE(drawSettled(*s.r, s.stage));
  EXPECT_EQ(glow->computeCount(), 2);
}

// A strong glow (alpha above 1) is an opaque ring of one width round a hairline and a block
// alike, as wide in stage units on a dense screen; a glow of alpha 1 stays soft.
TEST(FilterTest, StrongGlowIsAnOpaqueRingOfOneWidthOnEveryScreen) {
  for (float csf : {1.0f, 2.0f}) {
    SCOPED_TRACE(csf);
    const int side = static_cast<int>(100 * csf);
    auto r = testing::makeRenderer(side, side);
    ASSERT_TRUE(r);
    Stage stage{100, 100, 0xFFFFFF};
    stage.setContentScaleFactor(csf);
    auto hairline = std::make_shared<Quad>(1, 40, 0xFFFFFF);
    hairline->setPosition(20, 30);
    auto block = std::make_shared<Quad>(20, 40, 0xFFFFFF);
    block->setPosition(60, 30);
    for (auto& q : {hairline, block}) {
      q->setFilter(std::make_shared<GlowFilter>(0x000000, 3, 1, 1));
      stage.addChild(q);
    }
    ASSERT_TRUE(drawSettled(*r, stage));
    auto f = r->captureFrame();
    ASSERT_TRUE(f);
    auto at = [&](float x, float y) {
      return f->pixel(static_cast<int>(x * csf), static_cast<int>(y * csf))[0];
    };
    // 2.5 units of grown ink and a blur that stays opaque a little beyond: dark up to 3 units out.
    for (float d : {0.5f, 1.5f, 2.5f, 3.0f}) {
      EXPECT_LT(at(20 - d, 50), 10) << "left of the hairline, " << d;
      EXPECT_LT(at(21 + d, 50), 10) << "right of the hairline, " << d;
      EXPECT_LT(at(60 - d, 50), 10) << "left of the block, " << d;
    }
    EXPECT_GT(at(20 - 12, 50), 245);  // the halo has ended
    EXPECT_GT(at(60 - 12, 50), 245);
    EXPECT_GT(at(70, 50), 245);  // the block itself stays white
  }
  // At alpha 1 the same halo is only a soft shade beside the block, not black.
  auto r = testing::makeRenderer(100, 100);
  Stage stage{100, 100, 0xFFFFFF};
  auto block = std::make_shared<Quad>(20, 40, 0xFFFFFF);
  block->setPosition(60, 30);
  block->setFilter(std::make_shared<GlowFilter>(0x000000, 1, 1, 1));
  stage.addChild(block);
  ASSERT_TRUE(drawSettled(*r, stage));
  auto f = r->captureFrame();
  EXPECT_GT(f->pixel(58, 50)[0], 40);
}

// A label is a container around one text field; its glow is made from the field's own pixels
// instead of drawing the label offscreen. Wherever the field sits inside, the glow must come
// out exactly as the offscreen way makes it (a second, empty child forces that way).
TEST(FilterTest, GlowOfALabelMatchesTheOffscreenWayWhereverItsTextSits) {
  auto r = testing::makeRenderer(100, 100);
  ASSERT_TRUE(r);
  for (Point inside : {Point{15, 7}, Point{-6, 20}}) {
    SCOPED_TRACE(std::to_string(inside.x) + "," + std::to_string(inside.y));
    std::optional<Bitmap> frames[2];
    for (int way = 0; way < 2; ++way) {
      Stage stage{100, 100, 0x808080};
      auto label = std::make_shared<DisplayObjectContainer>();
      TextFormat f;
      f.font = "PoppinsSB";
      f.size = 20;
      f.color = 0xFFFFFF;
      auto text = std::make_shared<TextField>(80, 30, "Glow", f);
      text->setFontRegistry(&testing::testFonts());
      text->setPosition(inside.x, inside.y);
      label->addChild(text);
      if (way == 1) label->addChild(std::make_shared<DisplayObjectContainer>());
      label->setPosition(10, 30);
      label->setFilter(std::make_shared<GlowFilter>(0xFF0000, 1, 3, 1));
      stage.addChild(label);
      ASSERT_TRUE(drawSettled(*r, stage));
      frames[way] = r->captureFrame();
      ASSERT_TRUE(frames[way]);
    }
    int differing = 0, reddish = 0;
    for (int y = 0; y < frames[0]->height; ++y)
      for (int x = 0; x < frames[0]->width; ++x) {
        const std::uint8_t *a = frames[0]->pixel(x, y), *b = frames[1]->pixel(x, y);
        for (int c = 0; c < 3; ++c) differing += std::abs(a[c] - b[c]) > 8;
        reddish += a[0] > 160 && a[1] < 110;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(reddish, 20);  // there is a glow to compare
  }
}

// A glow round a button-like group (a plain quad, a picture cut from an atlas whose pixels went
// to the GPU, a strip composed into a render target) is made on the CPU in the very frame that
// first draws it: no pixel is read back. It stays right after a lost device and is made again
// from the restored pictures when the content changes.
TEST(FilterTest, GlowOfADrawnTargetShowsInItsFirstFrameWithoutReadingBack) {
  enum Interruption { None, DeviceReset, TargetsReset };
  for (Interruption what : {None, DeviceReset, TargetsReset}) {
    SCOPED_TRACE(what);
    FilterScene s;
    ASSERT_TRUE(s.r);
    auto group = std::make_shared<DisplayObjectContainer>();
    auto q = std::make_shared<Quad>(20, 20, 0xFFFFFF);
    group->addChild(q);
    // An atlas: half its pixels transparent, only its coverage kept on the CPU.
    Bitmap atlasPixels = testing::solid(40, 10, 255, 255, 255, 255);
    for (int y = 0; y < 10; ++y)
      for (int x = 10; x < 40; ++x) atlasPixels.pixel(x, y)[3] = 0;
    auto atlas =
        s.r->textures().fromReloadable(atlasPixels, 1, [atlasPixels] { return std::optional(atlasPixels); });
    ASSERT_TRUE(atlas);
    s.r->textures().keepAlpha(*atlas->root(), AlphaPlane::copyOf(atlasPixels));
    auto cut = std::make_shared<Image>(atlas);
    cut->setPosition(0, 30);  // ink from x = 40 to 50 only, at y 70 to 80
    group->addChild(cut);
    // A strip composed from two quads, drawn into a render target.
    auto sprite = std::make_shared<DisplayObjectContainer>();
    sprite->addChild(std::make_shared<Quad>(10, 10, 0xFFFFFF));
    auto right = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    right->setX(20);
    sprite->addChild(right);
    auto strip = std::make_shared<Image>(s.r->renderToTexture(sprite, 30, 10));
    strip->setPosition(-10, -20);  // ink at x 30 to 40 and 50 to 60, y 20 to 30
    group->addChild(strip);
    group->setPosition(40, 40);
    auto glow = std::make_shared<GlowFilter>(0xFF0000, 2, 2, 1);
    group->setFilter(glow);
    s.stage.addChild(group);

    auto expectGlow = [](const Bitmap& f, int x, int y) {
      const std::uint8_t* p = f.pixel(x, y);
      EXPECT_GT(p[0], 150) << x << "," << y;
      EXPECT_LT(p[1], 110) << x << "," << y;
    };
    ASSERT_TRUE(s.r->drawStage(s.stage));
    EXPECT_EQ(s.r->readsInFrame(), 0);
    EXPECT_EQ(glow->computeCount(), 1);
    auto f = s.r->captureFrame();
    expectGlow(*f, 37, 50);                // beside the quad
    expectGlow(*f, 52, 75);                // beside the atlas picture's ink
    expectRgb(*f, 66, 75, 128, 128, 128);  // its transparent part has none
    expectGlow(*f, 45, 25);                // between the strip's two pieces
    expectGlow(*f, 62, 25);                // beside the right piece

    if (what != None) {
      SDL_Event e{};
      e.type = what == DeviceReset ? SDL_RENDER_DEVICE_RESET : SDL_RENDER_TARGETS_RESET;
      EXPECT_TRUE(s.r->handleEvent(e));
      s.stage.setRequiresRedraw();  // as the host does after a reset
      s.r->present();
      ASSERT_TRUE(s.r->drawStage(s.stage));
      expectGlow(*s.r->captureFrame(), 37, 50);
      EXPECT_EQ(glow->computeCount(), 1);
    }
    q->setWidth(40);  // the group reaches x = 80 now
    s.r->present();
    ASSERT_TRUE(s.r->drawStage(s.stage));
    EXPECT_EQ(glow->computeCount(), 2);
    f = s.r->captureFrame();
    expectGlow(*f, 83, 50);
    expectGlow(*f, 62, 25);
    EXPECT_EQ(s.r->readsInFrame(), 0);
  }
}

// A picture whose coverage is not held anywhere gives no glow at all rather than a wrong one.
TEST(FilterTest, GlowOfAPictureWithoutCoverageIsLeftOut) {
  FilterScene s;
  ASSERT_TRUE(s.r);
  auto picture = s.r->textures().fromReloadable(testing::solid(20, 20, 255, 255, 255, 255), 1,
                                                [] { return std::optional<Bitmap>(); });
  ASSERT_TRUE(picture);
  auto image = std::make_shared<Image>(picture);
  image->setPosition(40, 40);
  auto glow = std::make_shared<GlowFilter>(0xFF0000, 2, 2, 1);
  image->setFilter(glow);
  s.stage.addChild(image);
  ASSERT_TRUE(s.r->drawStage(s.stage));
  auto f = s.r->captureFrame();
  expectRgb(*f, 37, 50, 128, 128, 128);
  expectRgb(*f, 50, 50, 255, 255, 255);  // the picture itself is drawn
  EXPECT_EQ(glow->computeCount(), 0);
}

// One focus glow moves from button to button: coming back to a button finds its glow made
// before, unless what the button holds changed while it was unlit.
TEST(FilterTest, AGlowMovedBackFindsItsShadowUnlessTheContentChanged) {
  FilterScene s;
  ASSERT_TRUE(s.r);
  auto glow = std::make_shared<GlowFilter>(0xFF0000, 2, 2, 1);
  std::shared_ptr<DisplayObjectContainer> buttons[2];
  std::shared_ptr<Quad> faces[2];
  for (int i = 0; i < 2; ++i) {
    buttons[i] = std::make_shared<DisplayObjectContainer>();
    faces[i] = std::make_shared<Quad>(20, 20, 0xFFFFFF);
    buttons[i]->addChild(faces[i]);
    buttons[i]->setPosition(10 + 50.0f * i, 40);
    s.stage.addChild(buttons[i]);
  }
  auto light = [&](int i) {
    buttons[1 - i]->setFilter(nullptr);
    buttons[i]->setFilter(glow);
    return drawSettled(*s.r, s.stage);
  };
  ASSERT_TRUE(light(0));
  ASSERT_TRUE(light(1));
  EXPECT_EQ(glow->computeCount(), 2);
  ASSERT_TRUE(light(0));
  EXPECT_EQ(glow->computeCount(), 2);
  auto f = s.r->captureFrame();
  EXPECT_GT(f->pixel(7, 50)[0], 150);  // left of the first button: its glow
  EXPECT_LT(f->pixel(7, 50)[1], 110);
  expectRgb(*f, 57, 50, 128, 128, 128);  // the second is unlit

  faces[1]->setWidth(30);  // changed while unlit: reaching x = 90
  ASSERT_TRUE(light(1));
  EXPECT_EQ(glow->computeCount(), 3);
  f = s.r->captureFrame();
  EXPECT_GT(f->pixel(93, 50)[0], 150);
  EXPECT_LT(f->pixel(93, 50)[1], 110);
}

}  // namespace
}  // namespace pb::engine
