// Moving the shadow needs no new blur, only a redraw.
#include "engine/filters/DropShadowFilter.h"

#include <cmath>
#include <memory>

namespace pb::engine {

// Turns a distance and an angle into the offset at which ShadowFilter draws its cached shadow; a
// setter given a new value reports it through parameterChanged().
DropShadowFilter::DropShadowFilter(float distance, float angle, std::uint32_t color, float alpha, float blur,
                                   float resolution)
    : ShadowFilter(color, alpha, blur, resolution), distance_(distance), angle_(angle) {}

// Distance 4 at angle 0.785 gives about (2.83, 2.83), right of and below the target.
Point DropShadowFilter::offset() const {
  return {std::cos(angle_) * distance_, std::sin(angle_) * distance_};
}

void DropShadowFilter::setDistance(float value) {
  if (value == distance_) return;
  distance_ = value;
  parameterChanged();
}

void DropShadowFilter::setAngle(float radians) {
  if (radians == angle_) return;
  angle_ = radians;
  parameterChanged();
}

}  // namespace pb::engine
