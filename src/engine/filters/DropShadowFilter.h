// A soft shadow cast by a display object, moved away from it by a distance along an angle.
#pragma once

#include "engine/filters/ShadowFilter.h"

namespace pb::engine {

class DropShadowFilter : public ShadowFilter {
 public:
  // `distance` in stage units; `angle` in radians, 0 pointing right, growing clockwise.
  explicit DropShadowFilter(float distance = 4, float angle = 0.785f, std::uint32_t color = 0,
                            float alpha = 0.5f, float blur = 1, float resolution = 0.5f);

  float distance() const { return distance_; }
  void setDistance(float value);
  float angle() const { return angle_; }
  void setAngle(float radians);

 protected:
  Point offset() const override;

 private:
  float distance_, angle_;
};

}  // namespace pb::engine
