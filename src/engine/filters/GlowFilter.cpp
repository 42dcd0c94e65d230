// A glow is a shadow that stays where its object is; a strong one first grows the ink, so its
// strength means a wider opaque ring and not only a denser blur, which round a thin stroke never
// reaches full opacity.
#include "engine/filters/GlowFilter.h"

namespace pb::engine {

GlowFilter::GlowFilter(std::uint32_t color, float alpha, float blur, float resolution)
    : ShadowFilter(color, alpha, blur, resolution) {}

float GlowFilter::spread() const {
  return alpha() > 1 ? (alpha() - 1) * blur() * kSpreadPerStrength : 0;
}

}  // namespace pb::engine
