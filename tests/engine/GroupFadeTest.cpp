// A figure of several overlapping pieces fading as one piece: where the pieces overlap, the
// half-faded figure shows the top piece blended once over the background, never the piece
// beneath through it.
#include <gtest/gtest.h>

#include <optional>
#include <span>

#include "RenderTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/filters/GroupFadeFilter.h"

namespace pb::engine {
namespace {

using testing::expectRgb;

// A red body with a blue arm laid over its right half, on a grey stage: the body spans 20..60,
// the arm 40..80 across, both 40..60 down.
struct Figure {
  std::unique_ptr<SdlRenderer> r = testing::makeRenderer(100, 100);
  Stage stage{100, 100, 0x808080};
  std::shared_ptr<DisplayObjectContainer> layer = std::make_shared<DisplayObjectContainer>();
  std::shared_ptr<DisplayObjectContainer> figure = std::make_shared<DisplayObjectContainer>();
  std::shared_ptr<Quad> body = std::make_shared<Quad>(40, 20, 0xFF0000);
  std::shared_ptr<Quad> arm = std::make_shared<Quad>(40, 20, 0x0000FF);
  std::shared_ptr<GroupFadeFilter> fade = std::make_shared<GroupFadeFilter>();

  Figure() {
    body->setPosition(20, 40);
    arm->setPosition(40, 40);
    figure->addChild(body);
    figure->addChild(arm);
    figure->setFilter(fade);
    layer->addChild(figure);
    stage.addChild(layer);
  }
  std::optional<Bitmap> frame() {
    if (!r || !r->drawStage(stage, true)) return std::nullopt;
    return r->captureFrame();
  }
};

// Grey 128 and a colour channel of 255 or 0, mixed at `a`.
int over(int channel, float a) {
  return static_cast<int>(channel * a + 128 * (1 - a) + 0.5f);
}

TEST(GroupFadeTest, AHalfFadedFigureIsTheWholeFigureBlendedOnce) {
  // Whichever of the figure and its layer is faded, the figure is see-through only as a whole.
  const struct {
    const char* what;
    float figureAlpha, layerAlpha;
  } cases[] = {{"the figure fades", 0.5f, 1}, {"its layer fades", 1, 0.5f}, {"both", 0.7f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Figure s;
    ASSERT_TRUE(s.r);
    s.figure->setAlpha(c.figureAlpha);
    s.layer->setAlpha(c.layerAlpha);
    auto f = s.frame();
    ASSERT_TRUE(f);
    float a = c.figureAlpha * c.layerAlpha;
    expectRgb(*f, 50, 50, over(0, a), over(0, a), over(255, a));  // the overlap: the arm alone
    expectRgb(*f, 30, 50, over(255, a), over(0, a), over(0, a));  // the body alone
    expectRgb(*f, 70, 50, over(0, a), over(0, a), over(255, a));  // the arm alone
    expectRgb(*f, 10, 50, 128, 128, 128);
    EXPECT_EQ(s.fade->composeCount(), 1);
  }
}

TEST(GroupFadeTest, WithoutTheFilterTheBodyShowsThroughTheArm) {
  // The fault the filter mends, so that the case above tells the two drawings apart.
  Figure s;
  ASSERT_TRUE(s.r);
  s.figure->setFilter(nullptr);
  s.figure->setAlpha(0.5f);
  auto f = s.frame();
  ASSERT_TRUE(f);
  const std::uint8_t* p = f->pixel(50, 50);
  EXPECT_GT(p[0], over(0, 0.5f) + 20) << "the red body beneath is seen through the arm";
}

TEST(GroupFadeTest, AWholeFigureIsDrawnDirectlyAndKeepsNoTexture) {
  Figure s;
  ASSERT_TRUE(s.r);
  s.figure->setAlpha(0.5f);
  ASSERT_TRUE(s.frame());
  EXPECT_TRUE(s.fade->holdsTexture());
  s.figure->setAlpha(1);
  auto f = s.frame();
  ASSERT_TRUE(f);
  expectRgb(*f, 50, 50, 0, 0, 255);
  expectRgb(*f, 30, 50, 255, 0, 0);
  EXPECT_FALSE(s.fade->holdsTexture());
  EXPECT_EQ(s.fade->composeCount(), 1);
}

TEST(GroupFadeTest, TheTextureIsKeptUntilThePiecesChangeOrTheFigureGrows) {
  Figure s;
  ASSERT_TRUE(s.r);
  for (float a : {0.2f, 0.4f, 0.6f}) {  // a fade over a still figure: drawn whole once
    s.figure->setAlpha(a);
    ASSERT_TRUE(s.frame());
  }
  s.figure->setX(3);  // moving it is not a change of what it shows
  ASSERT_TRUE(s.frame());
  EXPECT_EQ(s.fade->composeCount(), 1);

  s.arm->setColor(0x00FF00);
  auto f = s.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(s.fade->composeCount(), 2);
  expectRgb(*f, 53, 50, over(0, 0.6f), over(255, 0.6f), over(0, 0.6f));

  // Grown to twice its size it is drawn again at the new scale, the overlap still the arm alone.
  s.figure->setX(0);
  s.figure->setScale(2);
  s.figure->setPosition(-40, -50);
  f = s.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(s.fade->composeCount(), 3);
  expectRgb(*f, 60, 40, over(0, 0.6f), over(255, 0.6f), over(0, 0.6f));
  expectRgb(*f, 20, 40, over(255, 0.6f), over(0, 0.6f), over(0, 0.6f));
  expectRgb(*f, 50, 85, 128, 128, 128);
}

TEST(GroupFadeTest, WithoutAnOffscreenSurfaceThePiecesAreStillDrawn) {
  // A painter that cannot draw offscreen still shows the figure, faded piece by piece.
  Figure s;
  ASSERT_TRUE(s.r);
  s.figure->setAlpha(0.5f);
  struct Counting : Painter {
    int triangles = 0;
    void drawTriangles(const Texture*, std::span<const Vertex>, std::span<const int> i, BlendMode) override {
      triangles += static_cast<int>(i.size() / 3);
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
  } painter;
  RenderState state(painter);
  s.layer->draw(state);
  EXPECT_EQ(painter.triangles, 4);
  EXPECT_EQ(s.fade->composeCount(), 0);
}

}  // namespace
}  // namespace pb::engine
