// Free-form triangle geometry: building, bounds, point tests, drawing and mask triangles.
#include "engine/display/Mesh.h"

#include <algorithm>

#include "engine/display/RenderState.h"
#include "engine/render/Texture.h"

namespace pb::engine {

namespace {
float cross(Point o, Point a, Point b) {
  // Twice the signed area of the triangle o, a, b: (0,0), (4,0), (0,3) gives 12, and swapping a
  // and b gives -12. Zero means the three points lie on one line.
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inTriangle(Point p, Point a, Point b, Point c) {
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool hasNeg = d1 < 0 || d2 < 0 || d3<0, hasPos = d1> 0 || d2 > 0 || d3 > 0;
  // A point inside lies on the same side of all three edges, whichever way the triangle winds. For
  // (0,0), (4,0), (0,3), the point (1,1) gives 4, 5, 3 and is inside; (5,0) gives 0, -3, 15 and is
  // outside. Zeros count for neither sign, so edges belong to the triangle.
  return !(hasNeg && hasPos);
}
}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<int> indices) {
  setGeometry(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::triangle(Point a, Point b, Point c, std::uint32_t color) {
  return polygon({a, b, c}, color);
}

std::shared_ptr<Mesh> Mesh::polygon(const std::vector<Point>& points, std::uint32_t color) {
  auto m = std::make_shared<Mesh>();
  for (Point p : points) m->addVertex(p.x, p.y, color);
  // Builds a fan around the first point: five points give 0 1 2, 0 2 3 and 0 3 4, and fewer than
  // three give no triangle. The fan matches the outline when the polygon is convex.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) m->addTriangle(0, i, i + 1);
  return m;
}

int Mesh::addVertex(float x, float y, std::uint32_t color, float alpha) {
  // Texture coordinates start at 0, 0. The vertex counts in getBounds() at once, even before a
  // triangle uses it.
  vertices_.push_back({x, y, color, alpha, 0, 0});
  setRequiresRedraw();
  return numVertices() - 1;
}

bool Mesh::addTriangle(int a, int b, int c) {
  int n = numVertices();
  // Keeps every stored index valid; containsPoint(), render() and collectMaskTriangles() look
  // vertices up without checking.
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return false;
  indices_.insert(indices_.end(), {a, b, c});
  setRequiresRedraw();
  return true;
}

void Mesh::setGeometry(std::vector<MeshVertex> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_.clear();
  int n = numVertices();
  // One or two leftover indices are dropped: eight indices give two triangles. Writing i + 2 <
  // size() avoids an unsigned underflow on an empty list.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // A triple with one bad index is skipped whole, so the list stays a multiple of three.
    if (a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n) indices_.insert(indices_.end(), {a, b, c});
  }
  setRequiresRedraw();
}

void Mesh::setVertexPosition(int index, float x, float y) {
  if (index < 0 || index >= numVertices()) return;
  auto& v = vertices_[static_cast<std::size_t>(index)];
  // Writing the same position marks nothing, so an otherwise unchanged frame can still be skipped.
  if (v.x == x && v.y == y) return;
  v.x = x;
  v.y = y;
  setRequiresRedraw();
}

void Mesh::setVertexColor(int index, std::uint32_t color, float alpha) {
  if (index < 0 || index >= numVertices()) return;
  auto& v = vertices_[static_cast<std::size_t>(index)];
  if (v.color == color && v.alpha == alpha) return;
  v.color = color;
  v.alpha = alpha;
  setRequiresRedraw();
}

void Mesh::setVertexTexCoords(int index, float u, float v) {
  if (index < 0 || index >= numVertices()) return;
  auto& vx = vertices_[static_cast<std::size_t>(index)];
  if (vx.u == u && vx.v == v) return;
  vx.u = u;
  vx.v = v;
  setRequiresRedraw();
}

void Mesh::setColor(std::uint32_t color) {
  bool changed = false;
  for (auto& v : vertices_) {
    // Compared before the overwrite below; one differing vertex is enough for a redraw. Vertex
    // alphas stay as they are.
    changed = changed || v.color != color;
    v.color = color;
  }
  if (changed) setRequiresRedraw();
}

void Mesh::setTexture(std::shared_ptr<Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  setRequiresRedraw();
}

Rect Mesh::getBounds(const DisplayObject* targetSpace) const {
  if (vertices_.empty()) return DisplayObject::getBounds(targetSpace);
  Matrix m = getTransformationMatrix(targetSpace);
  Point first = m.apply({vertices_[0].x, vertices_[0].y});
  float l = first.x, t = first.y, r = first.x, b = first.y;
  for (const auto& v : vertices_) {
    // Each vertex is transformed, not the corners of a local box, so the bounds stay tight when
    // the mesh is rotated.
    Point p = m.apply({v.x, v.y});
    l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

bool Mesh::containsPoint(Point p) const {
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const auto &a = vertices_[indices_[i]], &b = vertices_[indices_[i + 1]], &c = vertices_[indices_[i + 2]];
    if (inTriangle(p, {a.x, a.y}, {b.x, b.y}, {c.x, c.y})) return true;
  }
  return false;
}

void Mesh::render(RenderState& state) {
  if (indices_.empty()) return;
  Rect uv = texture_ ? texture_->uvRect() : Rect{0, 0, 1, 1};
  std::vector<Vertex> out;
  out.reserve(vertices_.size());
  for (const auto& v : vertices_) {
    // Clamped first, because converting an out-of-range float to a byte is undefined. Adding 0.5
    // rounds to nearest: alpha 0.5 gives 128.
    auto a = static_cast<std::uint8_t>(std::clamp(v.alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    // The casts keep the low eight bits of each shift: 0xFF8000 gives 255, 128, 0. Coordinates are
    // fractions of the texture's region: u = 0.5 in a region at 0.25 of width 0.5 gives 0.5.
    out.push_back({v.x, v.y, std::uint8_t(v.color >> 16), std::uint8_t(v.color >> 8), std::uint8_t(v.color),
                   a, uv.x + v.u * uv.width, uv.y + v.v * uv.height});
  }
  // The output has one vertex per mesh vertex in the same order, so the stored indices fit
  // unchanged.
  state.drawTriangles(texture_.get(), out, indices_);
}

void Mesh::collectMaskTriangles(const Matrix& toSpace, std::vector<Triangle>& out) const {
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const auto &a = vertices_[indices_[i]], &b = vertices_[indices_[i + 1]], &c = vertices_[indices_[i + 2]];
    // Only positions matter here: a vertex with alpha 0 still covers its part of the mask.
    out.push_back({toSpace.apply({a.x, a.y}), toSpace.apply({b.x, b.y}), toSpace.apply({c.x, c.y})});
  }
}

void Mesh::dispose() {
  texture_.reset();
  // Vertices and indices are emptied together, since an index left behind would point past the
  // end.
  vertices_.clear();
  indices_.clear();
  DisplayObject::dispose();
}

}  // namespace pb::engine
