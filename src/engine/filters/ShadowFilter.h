// The common part of glow and drop shadow: the target's alpha is blurred on the CPU, coloured
// and strengthened into a shadow texture, which is cached until the target's content or a
// parameter changes. Each frame draws the cached shadow, then the target itself. A text's
// pixels are at hand; any other target is drawn on the CPU from the coverage the renderer keeps
// of its pictures, so the shadow shows in the frame that first draws it and nothing waits for
// the GPU. The shadows of the last few targets are kept with the content they were made of: a
// focus glow that moves from button to button and back finds them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Filter.h"
#include "engine/geom/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/text/TextCache.h"

namespace pb::engine {

class Texture;
class TextureFactory;

// The parameters of a shadow at one resolution, copied out of the filter, so that the shadow
// of a text's pixels can also be made on a worker ahead of time.
struct ShadeRecipe {
  std::uint32_t color = 0;
  float alpha = 1, blur = 0, spread = 0;  // spread and blur in stage units
  float scale = 1;                        // pixels per stage unit of the shadow

  // Tells recipes apart: equal tags, equal shadows.
  std::uint64_t tag() const;
  // The shadow of `pixels` (alpha is what counts) laid at `placed` (own units), straight alpha;
  // nothing when the pixels hold no ink.
  std::optional<PreparedShade> shade(const Bitmap& pixels, Rect placed) const;
  // The same from one alpha byte every `step` bytes, rows `width` pixels long.
  std::optional<PreparedShade> shadeAlpha(const std::uint8_t* coverage, int step, int width, int height,
                                          Rect placed) const;
};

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
  // How many of those took a shadow prepared ahead of time.
  int preparedCount() const { return preparedCount_; }
  // Targets whose shadows are kept.
  static constexpr std::size_t kKeptTargets = 16;
  // The recipe at `pixelsPerUnit` of the stage (the filter's resolution applied).
  ShadeRecipe recipe(float pixelsPerUnit) const;

 protected:
  ShadowFilter(std::uint32_t color, float alpha, float blur, float resolution);
  // Where the shadow sits relative to the target, stage units.
  virtual Point offset() const = 0;
  // How far the target's ink is grown before the blur, stage units (0: not at all).
  virtual float spread() const { return 0; }
  // A parameter changed: recompute and redraw.
  void parameterChanged();

 private:
  // A shadow made before, of a target's content at one version.
  struct Kept {
    std::weak_ptr<DisplayObject> target;
    std::uint64_t version = 0, tag = 0;
    std::shared_ptr<Texture> shadow;
    Rect rect;
    float scale = 0;
  };
  bool compute(DisplayObject& target, RenderState& state, float scale);
  // Takes the kept shadow of the target's content as it is now; false when there is none.
  bool reuse(const DisplayObject& target, const ShadeRecipe& recipe);
  void keep(DisplayObject& target, const ShadeRecipe& recipe);
  std::optional<PreparedShade> preparedFor(DisplayObject& target, const ShadeRecipe& recipe);
  // The shadow of the target drawn on the CPU; nothing when a picture in it has no coverage.
  std::optional<PreparedShade> drawnShade(DisplayObject& target, RenderState& state, TextureFactory& factory,
                                          const ShadeRecipe& r);

  std::uint32_t color_;
  float alpha_, blur_, resolution_;
  std::weak_ptr<DisplayObject> target_;
  std::shared_ptr<Texture> shadow_;
  std::vector<Kept> kept_;  // oldest first
  Rect shadowRect_;         // in the target's coordinates, before the offset
  float shadowScale_ = 0;
  int computeCount_ = 0;
  int preparedCount_ = 0;
};

}  // namespace pb::engine
