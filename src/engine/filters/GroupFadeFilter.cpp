// The composed texture follows the figure's scale on screen, so a figure fading while it grows
// stays sharp; a change of a few per cent is not worth a new drawing.
#include "engine/filters/GroupFadeFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"

namespace pb::engine {

namespace {
// Opacity at which the figure counts as whole: drawing it directly is then the same picture.
constexpr float kOpaque = 0.999f;
// How far the scale on screen may drift from the composed texture's before it is drawn again.
constexpr float kScaleDrift = 0.05f;

// Pixels per own unit of the target where it is drawn now.
float pixelsPerUnit(const DisplayObject& target, const RenderState& state) {
  const Matrix& m = state.matrix();
  const Stage* stage = target.stage();
  float stageScale = stage ? stage->contentScaleFactor() : 1.0f;
  return stageScale * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}
}  // namespace

void GroupFadeFilter::release() {
  Filter::release();
  texture_.reset();
}

bool GroupFadeFilter::compose(DisplayObject& target, RenderState& state, float scale) {
  Rect b = target.getBounds(&target);
  if (b.isEmpty() || !(scale > 0)) return false;
  Rect placed{std::floor(b.x), std::floor(b.y), 0, 0};
  placed.width = std::ceil(b.right()) - placed.x;
  placed.height = std::ceil(b.bottom()) - placed.y;
  scale = std::min(scale, kMaxSide / std::max(placed.width, placed.height));
  // The inner drawing starts at full opacity: the figure is made whole first, faded once after.
  auto texture = state.renderToTexture(target, Matrix{1, 0, 0, 1, -placed.x, -placed.y}, placed.width,
                                       placed.height, scale);
  if (!texture) return false;
  texture_ = std::move(texture);
  rect_ = placed;
  scale_ = scale;
  ++composeCount_;
  return true;
}

void GroupFadeFilter::draw(DisplayObject& target, RenderState& state) {
  if (state.alpha() >= kOpaque) {
    // Whole again: the texture would only hold memory until the next fade.
    texture_.reset();
    target.render(state);
    return;
  }
  float scale = pixelsPerUnit(target, state);
  bool stale = !texture_ || !isCacheValid() || std::fabs(scale / scale_ - 1) > kScaleDrift;
  if (stale) setCacheValid(compose(target, state, scale));
  if (!texture_ || !isCacheValid()) {
    // No offscreen drawing to be had: the pieces fade one by one rather than not at all.
    texture_.reset();
    target.render(state);
    return;
  }
  Rect uv = texture_->uvRect();
  const Rect& r = rect_;
  Vertex v[4];
  v[0].x = r.x, v[0].y = r.y, v[0].u = uv.x, v[0].v = uv.y;
  v[1].x = r.right(), v[1].y = r.y, v[1].u = uv.right(), v[1].v = uv.y;
  v[2].x = r.x, v[2].y = r.bottom(), v[2].u = uv.x, v[2].v = uv.bottom();
  v[3].x = r.right(), v[3].y = r.bottom(), v[3].u = uv.right(), v[3].v = uv.bottom();
  static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
  state.drawTriangles(texture_.get(), v, kQuad);
}

}  // namespace pb::engine
