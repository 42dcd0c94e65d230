// Sutherland-Hodgman clipping of convex polygons against the three edges of a triangle.
#include "engine/display/TriangleClipper.h"

#include <algorithm>
#include <cmath>

namespace pb::engine {

namespace {
// Positive on the inside of edge a->b for a counter-clockwise (in y-down: clockwise on screen)
// triangle; the caller orients the triangle so that its inside is the positive side.
float side(Point a, Point b, float x, float y) {
  // This is a cross product, twice the signed area of the triangle a, b, (x, y). For a = (0, 0), b
  // = (10, 0) and the point (0, 5) it gives 50. For a fixed edge it grows linearly with the
  // distance from it, which clipAgainstEdge() relies on.
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

std::uint8_t mix(std::uint8_t p, std::uint8_t q, float t) {
  // The difference is computed as int, so q may be below p: mixing 200 and 100 at 0.25 gives 175.
  return static_cast<std::uint8_t>(std::lround(p + (q - p) * t));
}

Vertex lerp(const Vertex& p, const Vertex& q, float t) {
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, mix(p.r, q.r, t),      mix(p.g, q.g, t),
          mix(p.b, q.b, t),      mix(p.a, q.a, t),      p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}
}  // namespace

void TriangleClipper::clipAgainstEdge(const std::vector<Vertex>& in, Point a, Point b,
                                      std::vector<Vertex>& out) {
  out.clear();
  std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& cur = in[i];
    const Vertex& next = in[(i + 1) % n];
    float sc = side(a, b, cur.x, cur.y), sn = side(a, b, next.x, next.y);
    // A vertex exactly on the edge counts as inside.
    if (sc >= 0) out.push_back(cur);
    // The signs differ, so the divisor cannot be zero. With sc = 30 and sn = -10 the crossing lies
    // at t = 0.75 of the way from cur to next.
    if ((sc >= 0) != (sn >= 0)) out.push_back(lerp(cur, next, sc / (sc - sn)));
  }
}

void TriangleClipper::clip(std::vector<Vertex>& polygon, const Triangle& tri) {
  Point a = tri.a, b = tri.b, c = tri.c;
  float area = side(a, b, c.x, c.y);
  // A clip triangle with practically no area has no usable inside, so nothing is left.
  if (std::fabs(area) < 1e-6f) {
    polygon.clear();
    return;
  }
  // Swapping two corners reverses the winding, which puts the inside on the positive side of all
  // three edges.
  if (area < 0) std::swap(b, c);
  std::vector<Vertex> tmp;
  const Point edges[3][2] = {{a, b}, {b, c}, {c, a}};
  for (const auto& e : edges) {
    clipAgainstEdge(polygon, e[0], e[1], tmp);
    polygon.swap(tmp);
    // Fewer than three vertices enclose nothing; clearing them lets callers test just for empty().
    if (polygon.size() < 3) {
      polygon.clear();
      return;
    }
  }
}

void TriangleClipper::appendFan(const std::vector<Vertex>& polygon, std::vector<Vertex>& vertices,
                                std::vector<int>& indices) {
  if (polygon.size() < 3) return;
  // Taken before the insertion, so the indices point at the vertices added now. Four vertices at
  // base 10 give 10, 11, 12 and 10, 12, 13.
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
    indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
}

bool TriangleClipper::mayOverlap(const std::vector<Vertex>& polygon, const Triangle& t) {
  float l = std::min({t.a.x, t.b.x, t.c.x}), r = std::max({t.a.x, t.b.x, t.c.x});
  float top = std::min({t.a.y, t.b.y, t.c.y}), bottom = std::max({t.a.y, t.b.y, t.c.y});
  float pl = polygon[0].x, pr = pl, pt = polygon[0].y, pb = pt;
  for (const auto& v : polygon) {
    pl = std::min(pl, v.x), pr = std::max(pr, v.x), pt = std::min(pt, v.y), pb = std::max(pb, v.y);
  }
  // Touching boxes count as overlapping. True only means that clip() is worth running; the result
  // may still be empty.
  return pl <= r && pr >= l && pt <= bottom && pb >= top;
}

}  // namespace pb::engine
