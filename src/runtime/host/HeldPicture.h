// The picture a desktop window keeps on screen while the application waits to lay itself out
// for the window's new size: the last frame of the old layout, scaled into the window as it is
// now, so a resize or a maximise never shows an empty window.
#pragma once

#include <memory>

#include "engine/geom/Geometry.h"

namespace pb::engine {
class SdlRenderer;
class Stage;
class Texture;
}  // namespace pb::engine

namespace pb::runtime {

class HeldPicture {
 public:
  // Draws the stage as it is now, at the renderer's current scale, into a picture kept until
  // release(); a picture already held is kept. False when it could not be drawn.
  bool take(engine::SdlRenderer& renderer, engine::Stage& stage);
  void release();
  bool held() const { return texture_ != nullptr; }

  // Where the picture lies on an output of that size (physical pixels): fitted at one scale
  // and centred.
  engine::Rect placement(int outputWidth, int outputHeight) const;
  // Draws the frame: the picture at its placement on the renderer's letterbox colour, when the
  // output changed size since it was last drawn or when `force` is set. The renderer's stage
  // size and viewport are left as they were. Whether a frame was drawn.
  bool draw(engine::SdlRenderer& renderer, bool force);

 private:
  std::shared_ptr<engine::Texture> texture_;
  float width_ = 0, height_ = 0;          // stage units of the layout it shows
  int drawnWidth_ = 0, drawnHeight_ = 0;  // the output it was last drawn on
};

}  // namespace pb::runtime
