// Points, rectangles and 2D affine matrices in stage units, shared by every part of the engine.
#pragma once

#include <algorithm>
#include <cmath>

namespace pb::engine {

struct Point {
  float x = 0;
  float y = 0;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  Rect intersection(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{l, t, 0, 0};
  }
  // Smallest rectangle holding both; an empty side is ignored.
  Rect united(const Rect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
};

// Affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty), as in the classic 2D
// display lists.
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // This transform followed by `then`.
  Matrix concat(const Matrix& then) const {
    return {then.a * a + then.c * b,
            then.b * a + then.d * b,
            then.a * c + then.c * d,
            then.b * c + then.d * d,
            then.a * tx + then.c * ty + then.tx,
            then.b * tx + then.d * ty + then.ty};
  }

  Matrix inverted() const {
    float det = a * d - b * c;
    if (det == 0) return {1, 0, 0, 1, -tx, -ty};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  // Bounds of a rectangle after this transform.
  Rect transformRect(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace pb::engine
