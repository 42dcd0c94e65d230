// Draws the children at the bottom of a container that stayed still for a few frames (the
// backgrounds and pictures under the animated pieces) from one texture holding all of them, so
// a frame where only the pieces on top move costs one copy of that texture and the pieces.
//
// The texture is drawn in the pixels of the painter (the screen), covering the part of those
// children that lies on the stage, and put back at the same pixels: the picture is the one
// drawing them directly gives. A child counts as still once it kept its content, transform,
// opacity and visibility for kSettleFrames frames; the container's own place on screen must not
// change either, so a scrolling list is drawn directly while it moves and cached once it rests.
// Nothing is cached while the container is faded or blended other than normally (those draw
// each child through the effect, which one texture would not reproduce) nor inside another
// drawing into a texture. The texture is released when the container is not drawn in a frame
// and made again after a lost device.
//
// Stable: every public member below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geom/Geometry.h"
#include "engine/render/Painter.h"

namespace pb::engine {

class DisplayObject;
class Filter;
class RenderState;
class Stage;
class Texture;

class StillChildrenCache {
 public:
  // Frames a child keeps still before it is drawn from the texture: an animated child that
  // stops for a frame or two is not worth a new texture.
  static constexpr int kSettleFrames = 3;

  // Draws the still children at the bottom of `children` from the texture, composing it when
  // needed; returns how many it drew (the caller draws the rest, 0 when none were cached).
  std::size_t draw(const std::vector<std::shared_ptr<DisplayObject>>& children, Stage* stage,
                   RenderState& state);
  // Forgets the texture and what was still.
  void release();

  // How many children the texture holds (0: none).
  std::size_t cachedCount() const { return cachedCount_; }
  // How many times the texture was composed, for checking the cache.
  int composeCount() const { return composeCount_; }
  // The stage frame this cache was last drawn in.
  std::uint64_t drawnFrame() const { return drawnFrame_; }

 private:
  struct ChildState {
    const DisplayObject* child = nullptr;
    Matrix matrix;
    float alpha = 0;
    bool visible = false;
    std::uint64_t version = 0;
    int stillFrames = 0;
    int movingFrames = 0;
    std::optional<BlendMode> blend;
    const Filter* filter = nullptr;
  };
  // Counts how long each child has been still; returns how many at the bottom have settled.
  std::size_t settledCount(const std::vector<std::shared_ptr<DisplayObject>>& children);
  bool compose(const std::vector<std::shared_ptr<DisplayObject>>& children, std::size_t count, Stage& stage,
               RenderState& state);
  void composite(RenderState& state);
  bool textureLost() const;

  std::vector<ChildState> children_;
  std::shared_ptr<Texture> texture_;
  std::uint64_t generation_ = 0;  // the texture's native generation when it was drawn
  std::size_t cachedCount_ = 0;
  Rect rect_;  // where the texture lies, in painter units
  Matrix world_;
  bool hasWorld_ = false;
  int composeCount_ = 0;
  std::uint64_t drawnFrame_ = 0;
};

}  // namespace pb::engine
