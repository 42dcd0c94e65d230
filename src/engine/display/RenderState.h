// What a display object draws with during one traversal: the painter, the current world matrix
// (object coordinates to painter coordinates), the accumulated alpha and blend mode, the active
// masks, and a way to draw an object into a texture. Display objects hand it triangles in their
// own coordinates; it transforms, fades, clips and forwards them to the painter.
//
// Stable: every public member below.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/geom/Geometry.h"
#include "engine/render/Painter.h"

namespace pb::engine {

class OffscreenFactory;
class Texture;

class RenderState {
 public:
  // `base` maps stage coordinates to painter coordinates (identity on screen). Without an
  // offscreen factory renderToTexture() gives null.
  explicit RenderState(Painter& painter, OffscreenFactory* offscreen = nullptr, const Matrix& base = {});
  ~RenderState();
  RenderState(const RenderState&) = delete;
  RenderState& operator=(const RenderState&) = delete;

  Painter& painter() const { return painter_; }
  OffscreenFactory* offscreen() const { return offscreen_; }
  // Object coordinates to painter coordinates for the object being drawn.
  const Matrix& matrix() const { return top().matrix; }
  // Opacity of the object being drawn, its ancestors' included.
  float alpha() const { return top().alpha; }
  BlendMode blendMode() const { return top().blend; }
  // Changes the blend mode until the current object is left.
  void setBlendMode(BlendMode mode) { frames_.back().blend = mode; }

  // Enters an object: its transform (to its parent) and its own alpha. Every push is matched by
  // a pop.
  void push(const Matrix& local, float alpha);
  void pop();

  // Draws triangles given in the current object's coordinates. Vertex colours are straight
  // (not premultiplied); the state multiplies them by its alpha, premultiplies, applies the
  // matrix and clips them by the active masks. `texture` may be null (plain colour); texture
  // coordinates are already those of the root picture (Texture::uvRect()).
  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

  // Starts clipping by `mask`, whose coordinates map to the current object's by `maskToLocal`.
  // Returns false (and pushes nothing) when the mask covers nothing, so that the masked object
  // need not be drawn at all.
  bool pushMask(const DisplayObject& mask, const Matrix& maskToLocal);
  void popMask();

  // Draws `object`'s own content (render(), so not its filter) into a new texture of `width` x
  // `height` units at `scale` pixels per unit; `toSurface` maps the object's coordinates to the
  // surface's. Null without an offscreen factory or when the surface could not be made.
  std::shared_ptr<Texture> renderToTexture(DisplayObject& object, const Matrix& toSurface, float width,
                                           float height, float scale);

  // The same for any drawing: `draw` gets a state whose matrix is `toSurface`.
  std::shared_ptr<Texture> renderToTexture(const std::function<void(RenderState&)>& draw,
                                           const Matrix& toSurface, float width, float height, float scale);
  // True inside renderToTexture(): the painter is a texture, not the screen.
  bool drawsIntoTexture() const { return intoTexture_; }

  // Triangles handed to the painter so far (after clipping).
  int trianglesDrawn() const { return trianglesDrawn_; }

 private:
  struct Frame {
    Matrix matrix;
    float alpha;
    BlendMode blend;
  };
  struct MaskLevel {
    bool isRect;
    std::vector<Triangle> triangles;  // painter coordinates, when not a rectangle
  };
  const Frame& top() const { return frames_.back(); }
  void emitClipped(const Texture* texture, const Vertex* tri, std::vector<Vertex>& outVertices,
                   std::vector<int>& outIndices) const;

  Painter& painter_;
  OffscreenFactory* offscreen_;
  std::vector<Frame> frames_;
  std::vector<MaskLevel> masks_;
  std::vector<Vertex> scratch_;  // reused between calls: one frame draws many small batches
  int trianglesDrawn_ = 0;
  bool intoTexture_ = false;
};

}  // namespace pb::engine
