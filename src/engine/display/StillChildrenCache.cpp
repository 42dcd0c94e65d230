// The children's stillness is judged on what a redraw of the container would see: each child's
// place, opacity, visibility, blend mode and filter (which mark the container, not the child,
// when they change) and its own change marks (its content and anything inside it).
#include "engine/display/StillChildrenCache.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"

namespace pb::engine {

namespace {
// Opacity at which the container counts as whole.
constexpr float kOpaque = 0.999f;
// Frames in a row a child changes in before it counts as moving rather than changed once.
constexpr int kMovingFrames = 2;

bool sameMatrix(const Matrix& a, const Matrix& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

Rect unite(const Rect& a, const Rect& b) {
  float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

Rect intersection(const Rect& a, const Rect& b) {
  float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  float r = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  return {l, t, std::max(0.0f, r - l), std::max(0.0f, bottom - t)};
}
}  // namespace

void StillChildrenCache::release() {
  texture_.reset();
  cachedCount_ = 0;
  children_.clear();
  hasWorld_ = false;
}

std::size_t StillChildrenCache::settledCount(const std::vector<std::shared_ptr<DisplayObject>>& children) {
  children_.resize(children.size());
  std::size_t settled = 0;
  bool bottomStill = true;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const DisplayObject& c = *children[i];
    ChildState now{.child = &c,
                   .matrix = c.transformationMatrix(),
                   .alpha = c.alpha(),
                   .visible = c.visible(),
                   .version = c.contentVersion(),
                   .blend = c.blendMode(),
                   .filter = c.filter().get()};
    ChildState& was = children_[i];
    bool same = was.child == now.child && sameMatrix(was.matrix, now.matrix) && was.alpha == now.alpha &&
                was.visible == now.visible && was.version == now.version && was.blend == now.blend &&
                was.filter == now.filter && !c.isChanged();
    now.stillFrames = same ? was.stillFrames + 1 : 0;
    now.movingFrames = same ? 0 : was.movingFrames + 1;
    was = now;
    bottomStill = bottomStill && now.stillFrames >= kSettleFrames;
    if (bottomStill) settled = i + 1;
  }
  return settled;
}

bool StillChildrenCache::textureLost() const {
  return texture_ && texture_->root()->nativeGeneration() != generation_;
}

std::size_t StillChildrenCache::draw(const std::vector<std::shared_ptr<DisplayObject>>& children,
                                     Stage* stage, RenderState& state) {
  if (stage) drawnFrame_ = stage->frameSerial();
  bool cacheable = stage && !state.drawsIntoTexture() && state.offscreen() && state.alpha() >= kOpaque &&
                   state.blendMode() == BlendMode::Normal;
  if (!cacheable) {
    release();
    return 0;
  }
  if (!hasWorld_ || !sameMatrix(world_, state.matrix())) {
    // Moved on screen: every child is drawn at new pixels, the texture is of no use until it rests.
    release();
    world_ = state.matrix();
    hasWorld_ = true;
  }
  std::size_t settled = settledCount(children);
  if (settled < cachedCount_ || textureLost()) texture_.reset(), cachedCount_ = 0;
  // Unless the child above them keeps moving, it may be settling too (a change made once): the
  // texture would only be made again when it has.
  bool nextMoving = settled == children_.size() || children_[settled].movingFrames >= kMovingFrames;
  if (settled > cachedCount_ && nextMoving && !compose(children, settled, *stage, state)) return 0;
  if (!texture_) return 0;
  composite(state);
  return cachedCount_;
}

bool StillChildrenCache::compose(const std::vector<std::shared_ptr<DisplayObject>>& children,
                                 std::size_t count, Stage& stage, RenderState& state) {
  texture_.reset(), cachedCount_ = 0;
  const Matrix& world = state.matrix();
  Rect bounds;
  bool any = false;
  for (std::size_t i = 0; i < count; ++i) {
    const DisplayObject& c = *children[i];
    if (!c.visible() || !c.parent()) continue;
    Rect r = world.transformRect(c.getBounds(c.parent()));
    bounds = any ? unite(bounds, r) : r;
    any = true;
  }
  // Only what lies on the stage is ever seen through this container's place on screen.
  Rect onStage = any ? intersection(bounds, {0, 0, stage.stageWidth(), stage.stageHeight()}) : Rect{};
  float scale = stage.contentScaleFactor();
  if (onStage.isEmpty() || !(scale > 0)) return false;
  // Whole pixels, so the texture's pixels are the screen's.
  float left = std::floor(onStage.x * scale), top = std::floor(onStage.y * scale);
  float right = std::ceil(onStage.right() * scale), bottom = std::ceil(onStage.bottom() * scale);
  Rect placed{left / scale, top / scale, (right - left) / scale, (bottom - top) / scale};
  // Drawn upside down: OpenGL lays the screen out bottom row first and a render target top row
  // first, so an edge falling on a pixel's centre would fill that pixel on one and not on the
  // other. Turned over, the target sees each edge where the screen does.
  Matrix toSurface =
      world.concat(Matrix{1, 0, 0, 1, -placed.x, -placed.y}).concat(Matrix{1, 0, 0, -1, 0, placed.height});
  auto texture = state.renderToTexture(
      [&children, count](RenderState& inner) {
        for (std::size_t i = 0; i < count; ++i) children[i]->draw(inner);
      },
      toSurface, placed.width, placed.height, scale);
  if (!texture) return false;
  texture_ = std::move(texture);
  generation_ = texture_->root()->nativeGeneration();
  cachedCount_ = count;
  rect_ = placed;
  ++composeCount_;
  return true;
}

void StillChildrenCache::composite(RenderState& state) {
  // The texture lies in painter units; the state wants the container's own.
  Matrix toLocal = state.matrix().inverted();
  Rect uv = texture_->uvRect();
  const Rect& r = rect_;
  const Point corners[4] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
  // The texture was drawn upside down.
  const float us[4] = {uv.x, uv.right(), uv.x, uv.right()}, vs[4] = {uv.bottom(), uv.bottom(), uv.y, uv.y};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Point p = toLocal.apply(corners[i]);
    v[i].x = p.x, v[i].y = p.y, v[i].u = us[i], v[i].v = vs[i];
  }
  static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
  state.drawTriangles(texture_.get(), v, kQuad);
}

}  // namespace pb::engine
