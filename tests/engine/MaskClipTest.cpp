// Masks: clip rectangles from axis-aligned quads, CPU clipping by mask triangles (the loading
// ring's pie segments), masks on and off the display list, and hit tests inside masks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/support/RecordingPainter.h"

namespace pb::engine {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr float kRadius = 300;

// Clockwise from straight up, as the loading ring measures its angles.
Point polar(Point centre, double degrees, float radius) {
  return {centre.x + radius * static_cast<float>(std::sin(degrees * kDegree)),
          centre.y - radius * static_cast<float>(std::cos(degrees * kDegree))};
}

// The first `count` of 100 pie segments around `centre`.
std::shared_ptr<DisplayObjectContainer> pie(Point centre, int count) {
  auto mask = std::make_shared<DisplayObjectContainer>();
  for (int i = 0; i < count; ++i) {
    mask->addChild(
        Mesh::triangle(centre, polar(centre, 3.6 * i, kRadius), polar(centre, 3.6 * (i + 1), kRadius)));
  }
  return mask;
}

double segmentsArea(int count) {
  return count * 0.5 * kRadius * kRadius * std::sin(3.6 * kDegree);
}

class MaskClipTest : public ::testing::Test {
 protected:
  const test::RecordingPainter& draw() {
    painter.clear();
    RenderState state(painter);
    stage->drawFrame(state);
    EXPECT_TRUE(painter.clipStack().empty());
    return painter;
  }
  // A 600 x 600 picture turned around its centre at (500, 500), like the spinning ring picture.
  std::shared_ptr<Image> picture(float rotation) {
    auto img =
        std::make_shared<Image>(std::make_shared<Texture>(std::make_shared<TextureRoot>(600, 600, 1.0f)));
    img->alignPivot();
    img->setPosition(500, 500);
    img->setRotation(rotation);
    stage->addChild(img);
    return img;
  }
  test::RecordingPainter painter;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1000, 1000);
};

// The mask either lies on the display list at the ring's centre, so the picture spins under it,
// or off it in the picture's own coordinates (whose centre is (300, 300)), where it would turn with
// the picture; unturned, both reveal the same quarter.
TEST_F(MaskClipTest, PictureMaskedByAQuarterOfThePieDrawsOnlyTheFirstQuarter) {
  for (bool onDisplayList : {true, false}) {
    for (float rotation : {0.0f, 0.7f, 2.9f}) {
      if (!onDisplayList && rotation != 0) continue;
      stage->removeChildren();
      auto img = picture(rotation);
      auto mask = onDisplayList ? pie({0, 0}, 25) : pie({300, 300}, 25);
      if (onDisplayList) {
        mask->setPosition(500, 500);
        stage->addChild(mask);
      }
      img->setMask(mask);
      const auto& p = draw();
      ASSERT_EQ(p.batches().size(), 1u) << "the mask itself must not be drawn";
      EXPECT_NEAR(p.coveredArea(), segmentsArea(25), 1.0) << rotation;
      for (const Vertex& v : p.allVertices()) {
        EXPECT_GE(v.x, 500 - 1e-2) << rotation;
        EXPECT_LE(v.y, 500 + 1e-2) << rotation;
        // Texture coordinates follow the picture: its centre stays its centre.
        if (std::fabs(v.x - 500) < 1e-2 && std::fabs(v.y - 500) < 1e-2) {
          EXPECT_NEAR(v.u, 0.5, 1e-3);
          EXPECT_NEAR(v.v, 0.5, 1e-3);
        }
      }
    }
  }
}

TEST_F(MaskClipTest, MaskOffTheDisplayListTurnsWithThePicture) {
  auto img = picture(std::numbers::pi_v<float>);
  img->setMask(pie({300, 300}, 25));
  const auto& p = draw();
  EXPECT_NEAR(p.coveredArea(), segmentsArea(25), 1.0);
  for (const Vertex& v : p.allVertices()) {
    EXPECT_LE(v.x, 500 + 1e-2);  // half a turn: the bottom-left quarter
    EXPECT_GE(v.y, 500 - 1e-2);
  }
}

TEST_F(MaskClipTest, SegmentsAddedLaterRevealMore) {
  auto img = picture(0.3f);
  auto mask = pie({300, 300}, 0);
  img->setMask(mask);
  EXPECT_TRUE(draw().batches().empty());  // an empty mask shows nothing
  for (int n : {1, 50, 100}) {
    while (mask->numChildren() < n) {
      int i = mask->numChildren();
      mask->addChild(Mesh::triangle({300, 300}, polar({300, 300}, 3.6 * i, kRadius),
                                    polar({300, 300}, 3.6 * (i + 1), kRadius)));
    }
    EXPECT_TRUE(stage->isChanged());
    EXPECT_NEAR(draw().coveredArea(), segmentsArea(n), 1.0) << n;
  }
}

TEST_F(MaskClipTest, AxisAlignedQuadMaskBecomesAClipRectangle) {
  auto img = picture(0);
  auto mask = std::make_shared<Quad>(100, 50);
  mask->setPosition(20, 30);  // in the picture's coordinates, whose origin is at (200, 200)
  img->setMask(mask);
  const auto& p = draw();
  ASSERT_EQ(p.batches().size(), 1u);
  ASSERT_EQ(p.batches()[0].clips.size(), 1u);
  const Rect& clip = p.batches()[0].clips[0];
  EXPECT_FLOAT_EQ(clip.x, 220);
  EXPECT_FLOAT_EQ(clip.y, 230);
  EXPECT_FLOAT_EQ(clip.width, 100);
  EXPECT_FLOAT_EQ(clip.height, 50);
  EXPECT_EQ(p.triangleCount(), 2);  // the clip rectangle does the work, no cutting
}

TEST_F(MaskClipTest, TurnedQuadMaskClipsByItsTriangles) {
  auto img = picture(0.4f);
  auto mask = std::make_shared<Quad>(100, 50);
  mask->setPosition(250, 250);
  img->setMask(mask);
  const auto& p = draw();
  EXPECT_EQ(p.clipPushes(), 0);
  EXPECT_NEAR(p.coveredArea(), 100 * 50, 0.5);
}

TEST_F(MaskClipTest, HitTestOnlyInsideTheMask) {
  auto img = picture(0);
  auto mask = pie({300, 300}, 25);  // top-right quarter of the picture
  img->setMask(mask);
  EXPECT_EQ(stage->hitTest({600, 400}), img.get());
  EXPECT_EQ(stage->hitTest({400, 400}), stage.get());
  EXPECT_EQ(stage->hitTest({600, 600}), stage.get());
}

TEST_F(MaskClipTest, RemovedMaskIsDrawnAgainAsAnOrdinaryObject) {
  auto img = picture(0);
  auto mask = std::make_shared<Quad>(10, 10);
  stage->addChild(mask);
  img->setMask(mask);
  EXPECT_EQ(draw().batches().size(), 1u);
  img->setMask(nullptr);
  EXPECT_TRUE(stage->isChanged());
  EXPECT_EQ(draw().batches().size(), 2u);
}

}  // namespace
}  // namespace pb::engine
