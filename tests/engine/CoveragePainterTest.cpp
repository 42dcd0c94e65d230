// The CPU painter glows are drawn with: coverage of plain and textured triangles as the GPU
// draws them, blending, clipping and scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AlphaPlane.h"
#include "engine/render/CoveragePainter.h"
#include "engine/render/Texture.h"

namespace pb::engine {
namespace {

// A quad of two triangles sharing a diagonal, its corners' alpha premultiplied as the render
// state hands them over.
struct QuadDraw {
  Rect area;
  std::uint8_t alpha = 255;
  bool textured = false;
  BlendMode blend = BlendMode::Normal;
};

void drawQuad(CoveragePainter& p, const Texture* texture, const QuadDraw& q) {
  Vertex v[4];
  const float xs[4] = {q.area.x, q.area.right(), q.area.x, q.area.right()};
  const float ys[4] = {q.area.y, q.area.y, q.area.bottom(), q.area.bottom()};
  for (int i = 0; i < 4; ++i) {
    v[i].x = xs[i], v[i].y = ys[i], v[i].a = q.alpha;
    v[i].u = i % 2 ? 1.0f : 0.0f, v[i].v = i / 2 ? 1.0f : 0.0f;
  }
  static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
  p.drawTriangles(q.textured ? texture : nullptr, v, kQuad, q.blend);
}

struct Case {
  std::string name;
  float scale;
  std::vector<QuadDraw> quads;
  std::optional<Rect> clip;
  // Expected alpha at pixels.
  std::vector<std::pair<std::pair<int, int>, int>> expect;
};

TEST(CoveragePainter, CoversLikeTheGpu) {
  // A 4 x 4 picture: left half opaque, right half transparent.
  Bitmap picture;
  picture.width = picture.height = 4;
  picture.rgba.assign(64, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) picture.pixel(x, y)[3] = 0;
  auto root = std::make_shared<TextureRoot>(4, 4, 1.0f);
  Texture texture(root);
  auto plane = AlphaPlane::copyOf(picture);
  auto lookup = [&](const TextureRoot& r) { return &r == root.get() ? plane : nullptr; };

  const std::vector<Case> cases = {
      // Half alpha everywhere, the diagonal the two triangles share included: no pixel twice.
      {"half alpha, shared diagonal",
       1,
       {{{2, 2, 8, 8}, 128}},
       {},
       {{{2, 2}, 128}, {{5, 6}, 128}, {{9, 9}, 128}, {{1, 5}, 0}, {{10, 5}, 0}}},
      {"over another", 1, {{{0, 0, 10, 10}, 128}, {{0, 0, 10, 10}, 128}}, {}, {{{5, 5}, 192}}},
      {"added",
       1,
       {{{0, 0, 10, 10}, 128}, {{0, 0, 10, 10}, 128, false, BlendMode::Add}},
       {},
       {{{5, 5}, 255}}},
      {"clipped", 1, {{{0, 0, 10, 10}}}, Rect{0, 0, 5, 10}, {{{4, 5}, 255}, {{5, 5}, 0}}},
      {"scaled", 2, {{{1, 1, 2, 2}}}, {}, {{{1, 1}, 0}, {{2, 2}, 255}, {{5, 5}, 255}, {{6, 6}, 0}}},
      // The picture stretched over 8 pixels: ink on the left, none on the right, a ramp between.
      {"textured", 1, {{{0, 0, 8, 8}, 255, true}}, {}, {{{1, 4}, 255}, {{6, 4}, 0}}},
      {"textured at half alpha", 1, {{{0, 0, 8, 8}, 128, true}}, {}, {{{1, 4}, 128}, {{6, 4}, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoveragePainter p(12, 12, c.scale, lookup);
    if (c.clip) p.pushClipRect(*c.clip);
    for (const QuadDraw& q : c.quads) drawQuad(p, &texture, q);
    if (c.clip) p.popClipRect();
    EXPECT_TRUE(p.complete());
    for (const auto& [at, alpha] : c.expect)
      EXPECT_NEAR(p.alpha()[static_cast<std::size_t>(at.second) * 12 + at.first], alpha, 2)
          << at.first << "," << at.second;
  }
}

TEST(CoveragePainter, APictureWithoutCoverageMakesItIncomplete) {
  auto root = std::make_shared<TextureRoot>(4, 4, 1.0f);
  Texture texture(root);
  CoveragePainter p(8, 8, 1, [](const TextureRoot&) { return nullptr; });
  drawQuad(p, &texture, {{0, 0, 8, 8}, 255, true});
  EXPECT_FALSE(p.complete());
  // A placeholder with no picture at all draws nothing, as on screen, and lacks nothing.
  CoveragePainter q(8, 8, 1, [](const TextureRoot&) { return nullptr; });
  auto empty = Texture::empty(8, 8);
  drawQuad(q, empty.get(), {{0, 0, 8, 8}, 255, true});
  EXPECT_TRUE(q.complete());
  EXPECT_EQ(q.alpha()[4 * 8 + 4], 0);
}

}  // namespace
}  // namespace pb::engine
