// What the display list draws through: coloured, optionally textured triangles in stage
// coordinates plus a stack of clip rectangles. The SDL renderer implements it; tests use a
// recording painter, so display objects are tested without a window.
#pragma once

#include <cstdint>
#include <span>

#include "engine/geom/Geometry.h"

namespace pb::engine {

class Texture;

// One vertex: position in stage units (before the viewport scale), premultiplied colour and
// texture coordinates within the texture's root picture (0 to 1).
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

enum class BlendMode { Normal, Add };

class Painter {
 public:
  virtual ~Painter() = default;
  // Queues triangles; consecutive calls with the same texture and blend mode are merged into
  // one draw call by the implementation. `texture` may be null for plain colour.
  virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend) = 0;
  // Intersects the current clip with a rectangle in stage units; pop restores the previous one.
  virtual void pushClipRect(const Rect& stageRect) = 0;
  virtual void popClipRect() = 0;
};

}  // namespace pb::engine
