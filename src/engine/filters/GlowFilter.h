// A soft coloured halo round a display object (its outline, not its box); used for the
// subtitle outline and the keyboard focus mark.
#pragma once

#include "engine/filters/ShadowFilter.h"

namespace pb::engine {

class GlowFilter : public ShadowFilter {
 public:
  // Colour 0xRRGGBB, opacity strength, softness and resolution as in ShadowFilter.
  explicit GlowFilter(std::uint32_t color = 0xFFFF00, float alpha = 1, float blur = 1,
                      float resolution = 0.5f);

 protected:
  Point offset() const override { return {0, 0}; }
};

}  // namespace pb::engine
