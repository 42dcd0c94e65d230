// A filled rectangle of one colour (or four corner colours) from (0, 0) to (width, height) in its
// own coordinates. At alpha 0 it is not drawn but still takes touches: the usual invisible touch
// area.
//
// Stable: every public member below.
#pragma once

#include <array>
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace pb::engine {

class Texture;

class Quad : public DisplayObject {
 public:
  // Size in its own units; colour 0xRRGGBB, default white.
  Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

  // Sets every corner's colour; reading gives the top-left corner's.
  std::uint32_t color() const { return colors_[0]; }
  void setColor(std::uint32_t color);
  // Corners 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  std::uint32_t vertexColor(int corner) const;
  void setVertexColor(int corner, std::uint32_t color);
  // The unscaled size; changing it keeps the scale.
  float quadWidth() const { return size_.x; }
  float quadHeight() const { return size_.y; }
  void setSize(float width, float height);

  Rect getBounds(const DisplayObject* targetSpace) const override;
  bool containsPoint(Point localPoint) const override;
  void render(RenderState& state) override;
  void collectMaskTriangles(const Matrix& toSpace, std::vector<Triangle>& out) const override;
  bool isRectangularMask() const override { return true; }

 protected:
  // Draws the rectangle `area` (own coordinates) with a texture region mapped onto it.
  void renderRect(RenderState& state, const Rect& area, const Texture* texture, const Rect& uv) const;
  Point size_;

 private:
  std::array<std::uint32_t, 4> colors_;
};

}  // namespace pb::engine
