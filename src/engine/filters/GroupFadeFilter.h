// Fades a figure made of several pieces (a body, a head, an arm, a cape) as one piece. Drawn
// piece by piece at half opacity, every piece lets through what lies behind it, the other pieces
// of the same figure included: an arm shows through the body, the fence through both. While the
// object is see-through (its opacity, its ancestors' included, below 1) the filter draws it whole
// into a texture and puts that on screen once at the object's opacity; at full opacity it draws
// the object as it is, at no cost. The texture is kept while the content and its scale on screen
// stay the same, so a still figure fading costs one offscreen drawing; nothing is read back.
#pragma once

#include <memory>

#include "engine/display/Filter.h"
#include "engine/geom/Geometry.h"

namespace pb::engine {

class Texture;

class GroupFadeFilter : public Filter {
 public:
  // The largest side of the texture, in pixels; a larger figure is drawn at a lower resolution.
  static constexpr float kMaxSide = 4096;

  void draw(DisplayObject& target, RenderState& state) override;
  void release() override;
  // How many times the object was drawn into a texture, for checking the cache.
  int composeCount() const { return composeCount_; }
  // Whether a composed texture is held now.
  bool holdsTexture() const { return texture_ != nullptr; }

 private:
  bool compose(DisplayObject& target, RenderState& state, float scale);

  std::shared_ptr<Texture> texture_;
  Rect rect_;        // where the texture sits, the target's own coordinates
  float scale_ = 0;  // its pixels per own unit
  int composeCount_ = 0;
};

}  // namespace pb::engine
