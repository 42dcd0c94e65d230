// The traversal state: matrices, alpha, blend modes, masks (clip rectangles or CPU clipping by
// triangles) and drawing into textures.
#include "engine/display/RenderState.h"

#include <cmath>

#include "engine/display/TriangleClipper.h"
#include "engine/render/OffscreenFactory.h"
#include "engine/render/Texture.h"

namespace pb::engine {

namespace {
constexpr float kAxisEpsilon = 1e-5f;

// A quarter turn fails this test although it keeps rectangles upright, so such a mask takes the
// triangle path in pushMask().
bool isAxisAligned(const Matrix& m) {
  return std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
}

// Expects `f` from 0 to 1; a larger factor could push the result past 255, which wraps in the
// cast.
std::uint8_t scaleByte(std::uint8_t v, float f) {
  return static_cast<std::uint8_t>(std::lround(v * f));
}
}  // namespace

RenderState::RenderState(Painter& painter, OffscreenFactory* offscreen, const Matrix& base)
    : painter_(painter), offscreen_(offscreen) {
  // This root frame is never popped, so top() has a frame to return at any time.
  frames_.push_back({base, 1.0f, BlendMode::Normal});
}

RenderState::~RenderState() {
  // Unbalanced masks (an object that threw away its state) must not leave clips on the painter.
  while (!masks_.empty()) popMask();
}

void RenderState::push(const Matrix& local, float alpha) {
  const Frame& parent = top();
  // The new frame is complete before the vector can grow, so `parent` is not read after a
  // reallocation. Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25.
  frames_.push_back({local.concat(parent.matrix), parent.alpha * alpha, parent.blend});
}

void RenderState::pop() {
  if (frames_.size() > 1) frames_.pop_back();
}

void RenderState::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  const Frame& f = top();
  std::vector<Vertex>& world = scratch_;
  // Works on a copy, since the caller's vertices are const; assign() reuses the capacity left by
  // earlier calls.
  world.assign(vertices.begin(), vertices.end());
  for (auto& v : world) {
    Point p = f.matrix.apply({v.x, v.y});
    v.x = p.x;
    v.y = p.y;
    // Example: a vertex alpha of 128 under a state alpha of 0.5 gives a = 0.251, stored as 64, and
    // a red of 200 becomes 50. Colours use the unrounded `a`, so rounding happens once per
    // channel.
    float a = v.a / 255.0f * f.alpha;
    v.a = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    v.r = scaleByte(v.r, a), v.g = scaleByte(v.g, a), v.b = scaleByte(v.b, a);
  }
  bool clipping = false;
  // Rectangle levels are already clip rectangles on the painter; one triangle level is enough to
  // need clipping here.
  for (const auto& level : masks_) clipping = clipping || !level.isRect;
  if (!clipping) {
    painter_.drawTriangles(texture, world, indices, f.blend);
    trianglesDrawn_ += static_cast<int>(indices.size() / 3);
    return;
  }
  std::vector<Vertex> outVertices;
  std::vector<int> outIndices;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    // Both these vertices and the mask triangles are in painter coordinates, so they can be
    // clipped against each other directly.
    const Vertex tri[3] = {world[indices[i]], world[indices[i + 1]], world[indices[i + 2]]};
    emitClipped(texture, tri, outVertices, outIndices);
  }
  if (outIndices.empty()) return;
  painter_.drawTriangles(texture, outVertices, outIndices, f.blend);
  trianglesDrawn_ += static_cast<int>(outIndices.size() / 3);
}

void RenderState::emitClipped(const Texture*, const Vertex* tri, std::vector<Vertex>& outVertices,
                              std::vector<int>& outIndices) const {
  // Each triangle mask level keeps the union of the pieces inside any of its triangles; the
  // triangles of one mask are expected not to overlap (pie segments, tiles).
  std::vector<std::vector<Vertex>> pieces{{tri[0], tri[1], tri[2]}};
  // Nested masks intersect because the pieces left by one level are the input of the next. A
  // triangle lying across two segments of a pie mask leaves this loop as two pieces.
  for (const auto& level : masks_) {
    if (level.isRect) continue;
    std::vector<std::vector<Vertex>> next;
    for (const auto& piece : pieces) {
      for (const auto& clipTri : level.triangles) {
        if (!TriangleClipper::mayOverlap(piece, clipTri)) continue;
        // Clipping changes the polygon in place, and `piece` is still needed whole for the other
        // triangles of this level.
        std::vector<Vertex> part = piece;
        TriangleClipper::clip(part, clipTri);
        if (!part.empty()) next.push_back(std::move(part));
      }
    }
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  for (const auto& piece : pieces) TriangleClipper::appendFan(piece, outVertices, outIndices);
}

bool RenderState::pushMask(const DisplayObject& mask, const Matrix& maskToLocal) {
  // The mask is fixed in painter coordinates now, so later push() and pop() calls don't move it.
  Matrix toPainter = maskToLocal.concat(matrix());
  if (mask.isRectangularMask() && isAxisAligned(toPainter)) {
    Rect r = toPainter.transformRect(mask.getBounds(&mask));
    // Nothing was pushed, so a caller that gets false must not call popMask(): that would remove
    // an enclosing mask.
    if (r.isEmpty()) return false;
    painter_.pushClipRect(r);
    masks_.push_back({true, {}});
    return true;
  }
  std::vector<Triangle> triangles;
  mask.collectMaskTriangles(toPainter, triangles);
  if (triangles.empty()) return false;
  masks_.push_back({false, std::move(triangles)});
  return true;
}

void RenderState::popMask() {
  if (masks_.empty()) return;
  // Only rectangle levels put a clip on the painter; popping one for a triangle level would
  // unbalance its clip stack.
  if (masks_.back().isRect) painter_.popClipRect();
  masks_.pop_back();
}

std::shared_ptr<Texture> RenderState::renderToTexture(DisplayObject& object, const Matrix& toSurface,
                                                      float width, float height, float scale) {
  return renderToTexture([&object](RenderState& inner) { object.render(inner); }, toSurface, width, height,
                         scale);
}

std::shared_ptr<Texture> RenderState::renderToTexture(const std::function<void(RenderState&)>& draw,
                                                      const Matrix& toSurface, float width, float height,
                                                      float scale) {
  if (!offscreen_ || width <= 0 || height <= 0) return nullptr;
  auto surface = offscreen_->createSurface(width, height, scale);
  if (!surface) return nullptr;
  {
    // The inner state starts with full alpha, normal blending and no masks, so nothing of the
    // outer traversal gets into the texture. Its scope ends before finish(), so its destructor
    // removes leftover clips while the surface is still being drawn.
    RenderState inner(surface->painter(), offscreen_, toSurface);
    inner.intoTexture_ = true;
    draw(inner);
  }
  return surface->finish();
}

}  // namespace pb::engine
