// Drawing into a texture instead of the screen: the renderer hands out surfaces with a painter of
// their own; what is drawn there becomes a texture that the display list can show. Filters and
// composed pictures use it; tests get by without one.
//
// Stable: everything declared here.
#pragma once

#include <memory>

#include "engine/render/Painter.h"

namespace pb::engine {

class Texture;

class OffscreenSurface {
 public:
  virtual ~OffscreenSurface() = default;
  // Draws into the surface; coordinates are the surface's logical units (pixels / scale), with
  // (0, 0) at its top left. The surface starts fully transparent.
  virtual Painter& painter() = 0;
  // Ends the drawing and gives the result (premultiplied alpha); null when it failed. The
  // surface is not used afterwards.
  virtual std::shared_ptr<Texture> finish() = 0;
};

class OffscreenFactory {
 public:
  virtual ~OffscreenFactory() = default;
  // A surface of `width` x `height` logical units at `scale` pixels per unit; null when the
  // renderer cannot make one (too large, no render targets).
  virtual std::unique_ptr<OffscreenSurface> createSurface(float width, float height, float scale) = 0;
};

}  // namespace pb::engine
