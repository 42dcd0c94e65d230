// Cuts a textured, coloured triangle down to the part inside a convex clip triangle, so that a
// mask made of triangles (a pie of segments) reveals exactly what lies under it without a stencil
// buffer. Colours and texture coordinates are interpolated along the cut edges.
//
// Internal to the display list (RenderState); not meant for application code.
#pragma once

#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/Painter.h"

namespace pb::engine {

class TriangleClipper {
 public:
  // Replaces `polygon` (a convex polygon, at least three vertices) by its part inside `clip`;
  // the result is empty when nothing is left. Works for either winding of `clip`.
  static void clip(std::vector<Vertex>& polygon, const Triangle& clip);
  // Appends the polygon as a fan of triangles.
  static void appendFan(const std::vector<Vertex>& polygon, std::vector<Vertex>& vertices,
                        std::vector<int>& indices);
  // Whether the bounding boxes of the polygon and the triangle overlap at all.
  static bool mayOverlap(const std::vector<Vertex>& polygon, const Triangle& clip);

 private:
  static void clipAgainstEdge(const std::vector<Vertex>& in, Point a, Point b, std::vector<Vertex>& out);
};

}  // namespace pb::engine
