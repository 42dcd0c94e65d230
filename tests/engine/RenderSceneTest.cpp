// A whole scene drawn headless and saved as PNG: rotated, scaled, masked and half-transparent
// images and a glowing text in Latin and Arabic, checked at a few pixels. The picture is kept in
// the folder PB_TEST_SHOTS names.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RenderTestSupport.h"
#include "TextTestSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/GlowFilter.h"
#include "engine/render/ImageCodec.h"
#include "engine/text/TextField.h"
#include "runtime/support/TempDir.h"

namespace pb::engine {
namespace {

using testing::expectRgb;
using testing::makeRenderer;
using testing::solid;

constexpr std::uint8_t kBg[3] = {64, 96, 128};

Bitmap checker(int size, int cell) {
  Bitmap b = solid(size, size, 0, 0, 0, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool on = ((x / cell) + (y / cell)) % 2 == 0;
      std::uint8_t* p = b.pixel(x, y);
      p[0] = on ? 255 : 0;
      p[1] = on ? 220 : 0;
      p[2] = 0;
    }
  return b;
}

struct Scene {
  std::unique_ptr<SdlRenderer> renderer;
  Stage stage{480, 270};
  std::shared_ptr<TextField> text;
  std::shared_ptr<GlowFilter> glow;
};

void build(Scene& s) {
  auto& r = *s.renderer;
  auto bg = std::make_shared<Image>(r.textures().fromBitmap(solid(4, 4, kBg[0], kBg[1], kBg[2], 255)));
  bg->setWidth(480);
  bg->setHeight(270);
  s.stage.addChild(bg);

  auto rotated = std::make_shared<Image>(r.textures().fromBitmap(checker(80, 40)));
  rotated->alignPivot();
  rotated->setPosition(100, 100);
  rotated->setRotation(std::numbers::pi_v<float> / 4);
  s.stage.addChild(rotated);

  auto scaled = std::make_shared<Image>(r.textures().fromBitmap(solid(40, 20, 255, 0, 0, 255)));
  scaled->setPosition(200, 40);
  scaled->setScale(2);
  s.stage.addChild(scaled);

  auto masked = std::make_shared<Image>(r.textures().fromBitmap(solid(100, 100, 0, 255, 0, 255)));
  masked->setPosition(300, 20);
  masked->setMask(std::make_shared<Quad>(50, 50));
  s.stage.addChild(masked);

  auto faded = std::make_shared<Image>(r.textures().fromBitmap(solid(60, 60, 255, 255, 255, 255)));
  faded->setPosition(20, 180);
  faded->setAlpha(0.5f);
  s.stage.addChild(faded);

  TextFormat f;
  f.font = "Arial";
  f.size = 40;
  f.color = 0xFFFFFF;
  TextOptions o;
  o.autoSize = AutoSize::BothDirections;
  s.text = std::make_shared<TextField>(0, 0, "Hello \u0645\u0631\u062D\u0628\u0627", f, o);
  s.text->setFontRegistry(&testing::testFonts());
  s.text->setPosition(150, 180);
  s.glow = std::make_shared<GlowFilter>(0x000000, 3, 1, 1);
  s.text->setFilter(s.glow);
  s.stage.addChild(s.text);
}

TEST(RenderSceneTest, SceneDrawnHeadlessMatchesAtSamplePoints) {
  Scene s;
  s.renderer = makeRenderer(480, 270);
  ASSERT_TRUE(s.renderer);
  build(s);
  ASSERT_TRUE(s.renderer->drawStage(s.stage));
  auto frame = s.renderer->captureFrame();
  ASSERT_TRUE(frame);
  runtime::test::TempDir dir;
  EXPECT_TRUE(ImageCodec::writePng(*frame, runtime::test::shotFile(dir, "render_scene.png")));
  s.renderer->present();
  const Bitmap& f = *frame;

  // Rotated checker: its corners now point up, down, left and right.
  expectRgb(f, 100, 52, 255, 220, 0);            // near the top tip (cell 0,0 lies up after turning)
  expectRgb(f, 62, 62, kBg[0], kBg[1], kBg[2]);  // where the unturned corner would be
  expectRgb(f, 100, 100 + 20, 255, 220, 0);      // the opposite light cell below the centre
  expectRgb(f, 80, 100, 0, 0, 0);                // a dark cell left of the centre
  // Scaled: 40 x 20 at scale 2 covers (200..280, 40..80).
  expectRgb(f, 276, 76, 255, 0, 0);
  expectRgb(f, 285, 60, kBg[0], kBg[1], kBg[2]);
  // Masked: only the mask's 50 x 50 shows.
  expectRgb(f, 345, 65, 0, 255, 0);
  expectRgb(f, 360, 40, kBg[0], kBg[1], kBg[2]);
  expectRgb(f, 320, 80, kBg[0], kBg[1], kBg[2]);
  // Half-transparent white over the background.
  expectRgb(f, 50, 210, (255 + kBg[0]) / 2, (255 + kBg[1]) / 2, (255 + kBg[2]) / 2);

  // The text: white glyphs with a dark glow round them, in both scripts.
  Rect box = s.text->getBounds(nullptr);
  ASSERT_GT(box.width, 150);
  auto count = [&](float x0, float x1, auto pred) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) n += pred(f.pixel(x, y));
    return n;
  };
  auto white = [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
  auto dark = [](const std::uint8_t* p) { return p[0] < 25 && p[1] < 25 && p[2] < 25; };
  float mid = box.x + box.width * 0.5f;
  EXPECT_GT(count(box.x, mid, white), 150);        // "Hello"
  EXPECT_GT(count(mid, box.right(), white), 100);  // the Arabic word
  EXPECT_GT(count(box.x, box.right(), dark), 200);
  // Away from the glyphs the background is untouched.
  expectRgb(f, static_cast<int>(box.right()) + 20, static_cast<int>(box.y) + 5, kBg[0], kBg[1], kBg[2]);
}

TEST(RenderSceneTest, GlowIsComputedOncePerContentChange) {
  Scene s;
  s.renderer = makeRenderer(480, 270);
  ASSERT_TRUE(s.renderer);
  build(s);
  ASSERT_TRUE(s.renderer->drawStage(s.stage));
  EXPECT_EQ(s.glow->computeCount(), 1);
  EXPECT_EQ(s.text->rasterCount(), 1);
  s.text->setX(160);  // moving needs a frame, not a new glow
  ASSERT_TRUE(s.renderer->drawStage(s.stage));
  EXPECT_EQ(s.glow->computeCount(), 1);
  EXPECT_EQ(s.text->rasterCount(), 1);
  s.text->setAlpha(0.5f);
  ASSERT_TRUE(s.renderer->drawStage(s.stage, true));
  EXPECT_EQ(s.glow->computeCount(), 1);
  s.text->setText("Changed");
  ASSERT_TRUE(s.renderer->drawStage(s.stage));
  EXPECT_EQ(s.glow->computeCount(), 2);
  EXPECT_EQ(s.text->rasterCount(), 2);
  s.glow->setColor(0xFF0000);
  ASSERT_TRUE(s.renderer->drawStage(s.stage));
  EXPECT_EQ(s.glow->computeCount(), 3);
  EXPECT_FALSE(s.renderer->drawStage(s.stage));
  EXPECT_EQ(s.glow->computeCount(), 3);
}

TEST(RenderSceneTest, LostDeviceRedrawsTheSameSceneWithoutRebuilding) {
  Scene s;
  s.renderer = makeRenderer(480, 270);
  ASSERT_TRUE(s.renderer);
  build(s);
  ASSERT_TRUE(s.renderer->drawStage(s.stage));
  auto before = s.renderer->captureFrame();
  s.renderer->present();
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  ASSERT_TRUE(s.renderer->handleEvent(e));
  ASSERT_TRUE(s.renderer->drawStage(s.stage, true));
  auto after = s.renderer->captureFrame();
  ASSERT_TRUE(before && after);
  int differing = 0;
  for (std::size_t i = 0; i < before->rgba.size(); ++i)
    differing += std::abs(before->rgba[i] - after->rgba[i]) > 2;
  EXPECT_EQ(differing, 0);
  // Text and glow came back from their kept pixels, not from new work.
  EXPECT_EQ(s.text->rasterCount(), 1);
  EXPECT_EQ(s.glow->computeCount(), 1);
}

}  // namespace
}  // namespace pb::engine
