// The common part of glow and drop shadow: the target is drawn into an offscreen texture, its
// alpha blurred on the CPU, coloured and strengthened into a shadow texture, which is cached
// until the target's content or a parameter changes. Each frame draws the cached shadow, then
// the target itself.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/Filter.h"
#include "engine/geom/Geometry.h"

namespace pb::engine {

class Texture;

class ShadowFilter : public Filter {
 public:
  // Colour 0xRRGGBB.
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb);
  // Strength of the shadow's opacity; values above 1 make a denser shadow, clamped per pixel.
  float alpha() const { return alpha_; }
  void setAlpha(float value);
  // Softness; the shadow reaches about 4.5 x blur stage units out (0: a hard copy).
  float blur() const { return blur_; }
  void setBlur(float value);
  // Pixels of the shadow texture per physical pixel (0.5: half resolution).
  float resolution() const { return resolution_; }
  void setResolution(float value);

  void draw(DisplayObject& target, RenderState& state) override;
  void release() override;
  // Built from the content's alpha only.
  bool readsColor() const override { return false; }
  // How many times the shadow was computed, for checking the cache.
  int computeCount() const { return computeCount_; }

 protected:
  ShadowFilter(std::uint32_t color, float alpha, float blur, float resolution);
  // Where the shadow sits relative to the target, stage units.
  virtual Point offset() const = 0;
  // How far the target's ink is grown before the blur, stage units (0: not at all).
  virtual float spread() const { return 0; }
  // A parameter changed: recompute and redraw.
  void parameterChanged();

 private:
  bool compute(DisplayObject& target, RenderState& state, float scale);

  std::uint32_t color_;
  float alpha_, blur_, resolution_;
  std::weak_ptr<DisplayObject> target_;
  std::shared_ptr<Texture> shadow_;
  Rect shadowRect_;  // in the target's coordinates, before the offset
  float shadowScale_ = 0;
  int computeCount_ = 0;
};

}  // namespace pb::engine
