// Filled rectangles: size, corner colours, bounds and drawing.
#include "engine/display/Quad.h"

#include "engine/display/RenderState.h"
#include "engine/render/Texture.h"

namespace pb::engine {

// Holds a size and four corner colours, and turns them into two triangles for drawing, for masking
// and for hit tests. The setters return early when nothing changes, so a redraw is requested only
// for a real difference. render() passes through renderRect(), which takes the area and texture
// region as arguments so that derived classes can draw a different part.
Quad::Quad(float width, float height, std::uint32_t color) : size_{width, height} {
  colors_.fill(color);
}

void Quad::setColor(std::uint32_t color) {
  bool same = true;
  for (auto c : colors_) same = same && c == color;
  if (same) return;
  colors_.fill(color);
  setRequiresRedraw();
}

std::uint32_t Quad::vertexColor(int corner) const {
  // An index outside 0 to 3 reads as 0, which cannot be told apart from a black corner.
  return corner >= 0 && corner < 4 ? colors_[static_cast<std::size_t>(corner)] : 0;
}

void Quad::setVertexColor(int corner, std::uint32_t color) {
  if (corner < 0 || corner >= 4 || colors_[static_cast<std::size_t>(corner)] == color) return;
  colors_[static_cast<std::size_t>(corner)] = color;
  setRequiresRedraw();
}

void Quad::setSize(float width, float height) {
  if (width == size_.x && height == size_.y) return;
  size_ = {width, height};
  setRequiresRedraw();
}

Rect Quad::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, size_.x, size_.y});
}

bool Quad::containsPoint(Point p) const {
  // Mirrored sizes are allowed, so test against the normalised rectangle.
  float l = std::min(0.0f, size_.x), r = std::max(0.0f, size_.x);
  float t = std::min(0.0f, size_.y), b = std::max(0.0f, size_.y);
  // Left and top edges count as inside, right and bottom do not, so two quads sharing an edge
  // never both claim a point on it. A width of 10 contains x = 0 but not x = 10.
  return p.x >= l && p.x < r && p.y >= t && p.y < b;
}

void Quad::renderRect(RenderState& state, const Rect& area, const Texture* texture, const Rect& uv) const {
  Vertex v[4];
  const float xs[4] = {area.left(), area.right(), area.left(), area.right()};
  const float ys[4] = {area.top(), area.top(), area.bottom(), area.bottom()};
  const float us[4] = {uv.left(), uv.right(), uv.left(), uv.right()};
  const float vs[4] = {uv.top(), uv.top(), uv.bottom(), uv.bottom()};
  for (int i = 0; i < 4; ++i) {
    std::uint32_t c = colors_[static_cast<std::size_t>(i)];
    // The narrowing casts keep the low byte: 0x336699 gives 0x33, 0x66 and 0x99. Alpha stays at
    // 255 because the state applies the object's opacity.
    v[i] = {xs[i], ys[i], std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255, us[i], vs[i]};
  }
  static const int indices[6] = {0, 1, 2, 1, 3, 2};
  state.drawTriangles(texture, v, indices);
}

void Quad::render(RenderState& state) {
  renderRect(state, {0, 0, size_.x, size_.y}, nullptr, {0, 0, 1, 1});
}

void Quad::collectMaskTriangles(const Matrix& toSpace, std::vector<Triangle>& out) const {
  Point p0 = toSpace.apply({0, 0}), p1 = toSpace.apply({size_.x, 0});
  Point p2 = toSpace.apply({0, size_.y}), p3 = toSpace.apply({size_.x, size_.y});
  // The two triangles meet only along the diagonal p1-p2. Overlapping ones would make RenderState
  // emit the shared area twice.
  out.push_back({p0, p1, p2});
  out.push_back({p1, p3, p2});
}

}  // namespace pb::engine
