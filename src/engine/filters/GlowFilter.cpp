// A glow is a shadow that stays where its object is.
#include "engine/filters/GlowFilter.h"

namespace pb::engine {

GlowFilter::GlowFilter(std::uint32_t color, float alpha, float blur, float resolution)
    : ShadowFilter(color, alpha, blur, resolution) {}

}  // namespace pb::engine
