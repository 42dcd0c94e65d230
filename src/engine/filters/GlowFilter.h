// A coloured halo round a display object (its outline, not its box); used for the subtitle
// outline and the keyboard focus mark. An alpha up to 1 gives a soft, translucent halo; above
// 1 the halo turns into an opaque ring round every stroke, as wide as the strength asks, that
// fades out over the blur: thin strokes get the same ring as thick ones, and since the widths are
// stage units, it is equally thick on every screen.
#pragma once

#include "engine/filters/ShadowFilter.h"

namespace pb::engine {

class GlowFilter : public ShadowFilter {
 public:
  // Stage units of opaque ring per unit of blur and of strength above 1.
  static constexpr float kSpreadPerStrength = 1.25f;

  // Colour 0xRRGGBB, opacity strength, softness and resolution as in ShadowFilter.
  explicit GlowFilter(std::uint32_t color = 0xFFFF00, float alpha = 1, float blur = 1,
                      float resolution = 0.5f);

 protected:
  Point offset() const override { return {0, 0}; }
  float spread() const override;
};

}  // namespace pb::engine
