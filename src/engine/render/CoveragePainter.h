// A painter that draws on the CPU into an alpha buffer: where a display object has ink and how
// much, from the coverage planes of the pictures it shows. Glows and shadows are made from it
// in the frame that needs them, without drawing offscreen on the GPU and reading the result
// back (which waits for every frame the GPU has queued).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/AlphaPlane.h"
#include "engine/render/Painter.h"

namespace pb::engine {

class DisplayObject;
class OffscreenFactory;
class TextureRoot;

class CoveragePainter : public Painter {
 public:
  // The coverage plane of a root picture; null when it has none.
  using Lookup = std::function<std::shared_ptr<const AlphaPlane>(const TextureRoot&)>;

  // A transparent buffer of `width` x `height` pixels at `scale` pixels per painter unit.
  CoveragePainter(int width, int height, float scale, Lookup lookup);

  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void pushClipRect(const Rect& rect) override;
  void popClipRect() override;

  int width() const { return width_; }
  int height() const { return height_; }
  // Alpha row by row, one byte a pixel.
  const std::vector<std::uint8_t>& alpha() const { return alpha_; }
  std::vector<std::uint8_t> takeAlpha() { return std::move(alpha_); }
  // False when a picture was drawn whose coverage is not held: the buffer lacks its ink.
  bool complete() const { return complete_; }

  // The coverage of `object`'s own content (render(), not its filter) drawn through
  // `toSurface` (object coordinates to the buffer's units); `offscreen` lets texts make their
  // textures. Nothing when a picture's coverage is missing.
  static std::optional<std::vector<std::uint8_t>> of(DisplayObject& object, const Matrix& toSurface,
                                                     int width, int height, float scale,
                                                     OffscreenFactory* offscreen, const Lookup& lookup);

 private:
  struct Clip {
    int x0, y0, x1, y1;  // pixels, end exclusive
  };
  void fillTriangle(const AlphaPlane* plane, const Vertex* v[3], BlendMode blend);

  int width_, height_;
  float scale_;
  Lookup lookup_;
  std::vector<std::uint8_t> alpha_;
  std::vector<Clip> clips_;
  bool complete_ = true;
};

}  // namespace pb::engine
