// Triangles are filled at pixel centres with the top-left rule, so the two triangles of a quad
// never cover a pixel twice; textures are sampled bilinearly, as the GPU samples them.
#include "engine/render/CoveragePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/display/RenderState.h"
#include "engine/render/Texture.h"

namespace pb::engine {

namespace {

float bilinear(const AlphaPlane& p, float u, float v) {
  // Texel centres lie at half units: at width 4, u = 0.5 gives x = 1.5, an even mix of texels 1
  // and 2.
  const float x = u * p.width() - 0.5f, y = v * p.height() - 0.5f;
  // Rounded down rather than truncated, so x = -0.5 gives x0 = -1 and fx = 0.5; truncation would
  // make fx negative.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  // Clamped to the edge, as the GPU's clamp-to-edge sampling does.
  auto at = [&p](int px, int py) {
    return static_cast<float>(p.at(std::clamp(px, 0, p.width() - 1), std::clamp(py, 0, p.height() - 1)));
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return (top + (bottom - top) * fy) / 255.0f;
}

// Whether an edge from a to b is a top or a left edge of a triangle wound either way.
bool topLeft(float ax, float ay, float bx, float by, bool clockwise) {
  // With y running down, a clockwise triangle has its left edges going up and its top edge going
  // right; the other winding reverses both.
  const float dx = bx - ax, dy = by - ay;
  return clockwise ? (dy < 0 || (dy == 0 && dx > 0)) : (dy > 0 || (dy == 0 && dx < 0));
}

}  // namespace

CoveragePainter::CoveragePainter(int width, int height, float scale, Lookup lookup)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(scale),
      lookup_(std::move(lookup)),
      alpha_(static_cast<std::size_t>(width_) * height_, 0) {
  // The whole buffer is the bottom clip. popClipRect() never removes it, so `clips_.back()` is
  // valid at all times.
  clips_.push_back({0, 0, width_, height_});
}

void CoveragePainter::pushClipRect(const Rect& r) {
  const Clip& top = clips_.back();
  // Rounded outwards to whole pixels: 1.2 to 3.6 at scale 2 becomes 2 to 8.
  Clip c{static_cast<int>(std::floor(r.x * scale_)), static_cast<int>(std::floor(r.y * scale_)),
         static_cast<int>(std::ceil(r.right() * scale_)), static_cast<int>(std::ceil(r.bottom() * scale_))};
  // Cut to the clip below, so nested clips only shrink and stay within the buffer. Rectangles that
  // do not meet give an end at or before the start, and the fill loops then do nothing. `top`
  // refers into the vector, so it must not be used after the push.
  c = {std::max(c.x0, top.x0), std::max(c.y0, top.y0), std::min(c.x1, top.x1), std::min(c.y1, top.y1)};
  clips_.push_back(c);
}

void CoveragePainter::popClipRect() {
  if (clips_.size() > 1) clips_.pop_back();
}

void CoveragePainter::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices, BlendMode blend) {
  std::shared_ptr<const AlphaPlane> plane;
  if (texture) {
    // A placeholder without a picture draws nothing on screen either.
    if (!texture->root()) return;
    plane = lookup_ ? lookup_(*texture->root()) : nullptr;
    if (!plane) {
      // Stays false for the painter's life, so of() discards the whole buffer even if later
      // pictures have coverage.
      complete_ = false;
      return;
    }
  }
  const int count = static_cast<int>(vertices.size());
  // One or two indices left over at the end are ignored, and a triangle with an index out of range
  // is skipped alone.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex* tri[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int index = indices[i + k];
      valid = valid && index >= 0 && index < count;
      tri[k] = valid ? &vertices[static_cast<std::size_t>(index)] : nullptr;
    }
    if (valid) fillTriangle(plane.get(), tri, blend);
  }
}

void CoveragePainter::fillTriangle(const AlphaPlane* plane, const Vertex* v[3], BlendMode blend) {
  float px[3], py[3];
  for (int k = 0; k < 3; ++k) px[k] = v[k]->x * scale_, py[k] = v[k]->y * scale_;
  // Twice the signed area. Dividing by it below makes the weights positive inside for either
  // winding; zero would divide by zero, and a NaN must not reach the conversions to int.
  const float area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
  if (area == 0 || !std::isfinite(area)) return;
  const bool clockwise = area > 0;  // y runs down
  const Clip& clip = clips_.back();
  // Bounded by the clip, which lies inside the buffer, so the write below needs no check of its
  // own.
  const int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
  const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
  const int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
  const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
  bool owns[3];
  for (int k = 0; k < 3; ++k) {
    const int a = (k + 1) % 3, b = (k + 2) % 3;  // the edge opposite vertex k
    owns[k] = topLeft(px[a], py[a], px[b], py[b], clockwise);
  }
  for (int y = y0; y < y1; ++y) {
    const float cy = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float cx = x + 0.5f;
      float w[3];
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        // Each weight is the share of the area facing vertex k, and the three add up to 1. For
        // (0,0), (4,0), (0,4) the area is 16, and the centre (1.5, 1.5) gets 0.25, 0.375 and
        // 0.375.
        w[k] = ((px[b] - px[a]) * (cy - py[a]) - (py[b] - py[a]) * (cx - px[a])) / area;
        // A centre exactly on an edge counts only for the triangle owning that edge. In the
        // example above (2.5, 1.5) has w[0] = 0 on an edge that is neither top nor left, so it is
        // left to the neighbour.
        inside = w[k] > 0 || (w[k] == 0 && owns[k]);
      }
      if (!inside) continue;
      float a = (w[0] * v[0]->a + w[1] * v[1]->a + w[2] * v[2]->a) / 255.0f;
      if (plane) {
        const float u = w[0] * v[0]->u + w[1] * v[1]->u + w[2] * v[2]->u;
        const float t = w[0] * v[0]->v + w[1] * v[1]->v + w[2] * v[2]->v;
        a *= bilinear(*plane, std::clamp(u, 0.0f, 1.0f), std::clamp(t, 0.0f, 1.0f));
      }
      if (a <= 0) continue;
      std::uint8_t& d = alpha_[static_cast<std::size_t>(y) * width_ + x];
      const float below = d / 255.0f;
      // Half coverage over half gives 0.5 + 0.5 * 0.5 = 0.75, while Add gives 1. Any mode other
      // than Add is treated as normal layering.
      const float out = blend == BlendMode::Add ? below + a : a + below * (1 - a);
      d = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
    }
  }
}

std::optional<std::vector<std::uint8_t>> CoveragePainter::of(DisplayObject& object, const Matrix& toSurface,
                                                             int width, int height, float scale,
                                                             OffscreenFactory* offscreen,
                                                             const Lookup& lookup) {
  // Written as a negation so that a NaN scale is refused too.
  if (width <= 0 || height <= 0 || !(scale > 0)) return std::nullopt;
  CoveragePainter painter(width, height, scale, lookup);
  {
    // The inner scope destroys the state before the painter is asked for its result.
    RenderState state(painter, offscreen, toSurface);
    object.render(state);
  }
  if (!painter.complete()) return std::nullopt;
  return painter.takeAlpha();
}

}  // namespace pb::engine
