// What the display list hands to the painter: world positions, alpha down the tree, culling,
// tints, trimmed frames and texture coordinates.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/support/RecordingPainter.h"

namespace pb::engine {
namespace {

// Builds small display trees, draws them through a painter that records batches, and checks the
// recorded vertices, textures and blend modes against values worked out by hand. A test adds
// objects to the fixture's stage and then calls draw, which empties the painter and sends one
// whole frame through a new RenderState. The batches read afterwards therefore belong to the
// latest frame, and draw hands back the fixture's own painter, not a copy. Sizes and hit tests are
// asked of the objects directly and need no frame.
class DisplayRenderTest : public ::testing::Test {
 protected:
  const test::RecordingPainter& draw() {
    painter.clear();
    RenderState state(painter);
    stage->drawFrame(state);
    return painter;
  }
  test::RecordingPainter painter;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
};

TEST_F(DisplayRenderTest, QuadIsDrawnAtItsWorldPositionWithAlphaMultipliedDown) {
  auto box = std::make_shared<DisplayObjectContainer>();
  box->setPosition(10, 20);
  box->setScale(2);
  box->setAlpha(0.5f);
  auto q = std::make_shared<Quad>(5, 5, 0xFF8000);
  q->setPosition(1, 1);
  q->setAlpha(0.5f);
  box->addChild(q);
  stage->addChild(box);
  const auto& p = draw();
  // An ASSERT, because the lines below index into the batch and its vertices and must not run if
  // these are missing.
  ASSERT_EQ(p.batches().size(), 1u);
  const auto& v = p.batches()[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // The box doubles and then shifts: the near corner is 10 + 2 x 1 = 12 and 20 + 2 x 1 = 22, the
  // far one 10 + 2 x (1 + 5) = 22 and 20 + 2 x 6 = 32.
  EXPECT_FLOAT_EQ(v[0].x, 12);
  EXPECT_FLOAT_EQ(v[0].y, 22);
  EXPECT_FLOAT_EQ(v[3].x, 22);
  EXPECT_FLOAT_EQ(v[3].y, 32);
  // Alpha 0.25, colour premultiplied by it.
  EXPECT_EQ(v[0].a, 64);
  // 0.5 x 0.5 x 255 = 63.75 rounds to 64, and the green of 0x80 = 128 shrinks to 32.
  EXPECT_EQ(v[0].r, 64);
  EXPECT_EQ(v[0].g, 32);
  EXPECT_EQ(v[0].b, 0);
}

TEST_F(DisplayRenderTest, InvisibleAndTransparentObjectsAreCulledButTransparentOnesTakeTouches) {
  auto hidden = std::make_shared<Quad>(50, 50);
  hidden->setVisible(false);
  auto clear = std::make_shared<Quad>(50, 50);
  clear->setAlpha(0);
  // Kept apart from the hidden quad, so that each hit point below can meet only one of the two.
  clear->setX(100);
  stage->addChild(hidden);
  stage->addChild(clear);
  EXPECT_TRUE(draw().batches().empty());
  EXPECT_EQ(stage->hitTest({110, 10}), clear.get());
  EXPECT_EQ(stage->hitTest({10, 10}), stage.get());
  clear->setTouchable(false);
  EXPECT_EQ(stage->hitTest({110, 10}), stage.get());
}

TEST_F(DisplayRenderTest, ImageMapsItsAtlasRegionAndTint) {
  auto root = std::make_shared<TextureRoot>(200, 100, 1.0f);
  auto atlas = std::make_shared<Texture>(root);
  // Covers x 50 to 150 of 200 and y 0 to 50 of 100, hence u from 0.25 to 0.75 and v up to 0.5.
  auto region = Texture::sub(atlas, {50, 0, 100, 50});
  auto img = std::make_shared<Image>(region);
  img->setColor(0x808080);
  stage->addChild(img);
  const auto& v = draw().batches().at(0).vertices;
  EXPECT_EQ(draw().batches()[0].texture, region.get());
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(v[3].u, 0.75f);
  EXPECT_FLOAT_EQ(v[3].v, 0.5f);
  EXPECT_EQ(v[0].r, 128);
}

TEST_F(DisplayRenderTest, TrimmedFrameKeepsItsFullSizeAndDrawsOnlyItsPixels) {
  auto root = std::make_shared<TextureRoot>(64, 64, 1.0f);
  auto atlas = std::make_shared<Texture>(root);
  // 20 x 10 pixels that sit at (5, 8) inside a 40 x 30 picture.
  auto trimmed = Texture::sub(atlas, {0, 0, 20, 10}, Rect{-5, -8, 40, 30});
  auto img = std::make_shared<Image>(trimmed);
  img->setScale(2);
  stage->addChild(img);
  // The size comes from the 40 x 30 frame, doubled, not from the 20 x 10 pixels.
  EXPECT_FLOAT_EQ(img->width(), 80);
  EXPECT_FLOAT_EQ(img->height(), 60);
  const auto& v = draw().batches().at(0).vertices;
  // The pixels alone are drawn: from (5, 8) x 2 to (25, 18) x 2.
  EXPECT_FLOAT_EQ(v[0].x, 10);
  EXPECT_FLOAT_EQ(v[0].y, 16);
  EXPECT_FLOAT_EQ(v[3].x, 50);
  EXPECT_FLOAT_EQ(v[3].y, 36);
}

TEST_F(DisplayRenderTest, SetTextureKeepsTheSizeUntilReadjusted) {
  auto img = std::make_shared<Image>(Texture::empty(10, 10));
  img->setTexture(Texture::empty(30, 20));
  EXPECT_FLOAT_EQ(img->width(), 10);
  img->readjustSize();
  EXPECT_FLOAT_EQ(img->width(), 30);
  EXPECT_FLOAT_EQ(img->height(), 20);
  // With no texture there is no size to keep, so the first one set decides it.
  auto blank = std::make_shared<Image>(nullptr);
  blank->setTexture(Texture::empty(7, 3));
  EXPECT_FLOAT_EQ(blank->width(), 7);
}

TEST_F(DisplayRenderTest, MeshVerticesKeepTheirOwnColourAndAlpha) {
  auto m = std::make_shared<Mesh>();
  m->addVertex(0, 0, 0xFF0000, 1);
  m->addVertex(10, 0, 0x00FF00, 0.5f);
  m->addVertex(0, 10, 0x0000FF, 0);
  // Only vertices 0 to 2 exist, so index 3 is refused.
  EXPECT_FALSE(m->addTriangle(0, 1, 3));
  EXPECT_TRUE(m->addTriangle(0, 1, 2));
  stage->addChild(m);
  const auto& v = draw().batches().at(0).vertices;
  EXPECT_EQ(v[0].r, 255);
  // Alpha 0.5 gives 127.5, rounded to 128, and scales green alike; alpha 0 wipes out the blue of
  // the last vertex.
  EXPECT_EQ(v[1].a, 128);
  EXPECT_EQ(v[1].g, 128);
  EXPECT_EQ(v[2].a, 0);
  EXPECT_EQ(v[2].b, 0);
}

TEST_F(DisplayRenderTest, BlendModeIsInheritedDownTheTree) {
  auto box = std::make_shared<DisplayObjectContainer>();
  box->setBlendMode(BlendMode::Add);
  box->addChild(std::make_shared<Quad>(1, 1));
  stage->addChild(box);
  stage->addChild(std::make_shared<Quad>(1, 1));
  const auto& p = draw();
  // The second quad sits outside the box, so Add must end with the box's subtree and the two quads
  // cannot share a batch.
  ASSERT_EQ(p.batches().size(), 2u);
  EXPECT_EQ(p.batches()[0].blend, BlendMode::Add);
  EXPECT_EQ(p.batches()[1].blend, BlendMode::Normal);
}

}  // namespace
}  // namespace pb::engine
